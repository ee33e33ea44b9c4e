// The row macros of a key table, made into typed handles in the namespace the includer is in:
// KEY(...) gives <that namespace>::<space>::<id>. Shared by the full table (key_catalogue.h) and the lite
// edition's own table, so both produce the same Key<T, Shape> types that keys::Read and keys::Write take.
//
// No include guard on purpose: each includer defines the handles of one table, then #undefs KEY, FONT_KEY
// and LABEL, so another table can be made the same way.
#define KEY(shape, space, id, section, name, suffixes, kind, mainDef, dialogDef, control, trimmed, lo, hi, written) \
    namespace space {                                                                                               \
    inline constexpr ::keys::Key<::keys::TypeOfKind<::keys::Kind::kind>::type, ::keys::Shape::shape> id{            \
        ::keys::Spec{section, name, suffixes, ::keys::Kind::kind, mainDef, dialogDef, control, trimmed, lo, hi,     \
                     ::keys::Shape::shape, written}};                                                               \
    }
#define FONT_KEY(id, name, kind, mainDef)                                                                       \
    namespace font {                                                                                            \
    inline constexpr ::keys::Key<::keys::TypeOfKind<::keys::Kind::kind>::type, ::keys::Shape::Font> id{         \
        ::keys::Spec{"", name, nullptr, ::keys::Kind::kind, mainDef, nullptr, nullptr, false, ::keys::kNoLimit, \
                     ::keys::kNoLimit, ::keys::Shape::Font}};                                                   \
    }
#define LABEL(id, section, button)                             \
    namespace label {                                          \
    inline constexpr ::keys::LabelSection id{section, button}; \
    }
