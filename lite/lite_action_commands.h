#pragma once
// The lite edition's end of `tickora-lite --action NAME`: start, pause and stop run their menu items (refused
// while the item is greyed out), focus brings the window forward.
#include <QString>
#include <memory>

#include "desktop/action_channel.h"

class LiteMainWindow;

class LiteActionCommands {
  public:
    explicit LiteActionCommands(LiteMainWindow& window);
    ~LiteActionCommands();
    QString Run(const QString& name);

  private:
    LiteMainWindow& window_;
    std::unique_ptr<action_channel::Server> server_;
};
