// Program entry of the lite edition.
#include "app/program_entry.h"
#include "lite/lite_engine.h"
#include "lite/lite_window.h"
#include "settings/text_helpers.h"

int main(int argc, char* argv[]) {
    SetEdition(Edition::Lite);  // its own js.ini, log and files, apart from the full edition's
    return RunEdition(argc, argv, {"tickora-lite", lite_text::kProgramTitle, [](const Clock& clock) {
                                       return std::unique_ptr<QWidget>(std::make_unique<LiteMainWindow>(clock));
                                   }});
}
