#pragma once
// The plugin that gives the program its LibreOffice Impress client.
#include <QObject>

#include "present/presentation_client_plugin.h"

class ImpressPlugin final : public QObject, public PresentationClientPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PresentationClientPlugin_iid)
    Q_INTERFACES(PresentationClientPlugin)
  public:
    std::unique_ptr<PresentationClient> CreateClient() override;
};
