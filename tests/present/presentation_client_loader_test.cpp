// Where the office plugin cannot be had, the program still gets a client: one whose Connect fails.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "present/presentation_client.h"

namespace {

struct PluginCase {
    const char* name;
    QByteArray contents;  // of the plugin file; empty: no file
};
class LoaderTest : public ::testing::TestWithParam<PluginCase> {};

// Each case leaves a folder that either holds no plugin file or holds one under the plugin's file
// name that cannot be used as a plugin. In every case CreatePresentationClient must still return a
// client, and that client must refuse Connect and report no active presentation.
TEST_P(LoaderTest, FallsBackToAClientThatCannotConnect) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty contents is the "missing" case: the folder stays empty.
    if (!GetParam().contents.isEmpty()) {
        QFile f(folder.filePath(QStringLiteral("tickora_impress.so")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().contents);
    }
    const std::unique_ptr<PresentationClient> client = CreatePresentationClient(folder.path());
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->Connect());
    EXPECT_FALSE(client->ActivePresentation().has_value());
}
INSTANTIATE_TEST_SUITE_P(Plugins, LoaderTest,
                         ::testing::Values(PluginCase{"missing", {}},
                                           PluginCase{"not a library", QByteArray("\x7f"
                                                                                  "ELF garbage",
                                                                                  12)},
                                           PluginCase{"text", QByteArray("not a plugin at all\n")}),
                         [](const ::testing::TestParamInfo<PluginCase>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces are removed: "not a library" becomes "notalibrary".
                             return QString::fromLatin1(param.param.name).remove(u' ').toStdString();
                         });

}  // namespace
