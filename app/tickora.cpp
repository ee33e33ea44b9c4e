// Program entry of the full edition.
#include "app/main.h"
#include "app/program_entry.h"
#include "engine/command_texts.h"

int main(int argc, char* argv[]) {
    return RunEdition(argc, argv, {"tickora", command_text::kProgramTitle, [](const Clock& clock) {
                                       return std::unique_ptr<QWidget>(std::make_unique<Tfrmmain>(clock));
                                   }});
}
