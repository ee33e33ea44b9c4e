#pragma once
// The interface a presentation-client plugin exports. The plugin is loaded at run time so that the program
// starts where the presentation program's libraries are missing; it stays loaded until the process ends,
// since the clients it made run its code.
#include <QtPlugin>
#include <memory>

#include "present/presentation_client.h"

class PresentationClientPlugin {
  public:
    virtual ~PresentationClientPlugin() = default;
    virtual std::unique_ptr<PresentationClient> CreateClient() = 0;
};

#define PresentationClientPlugin_iid "app.tickora.PresentationClientPlugin/1"
Q_DECLARE_INTERFACE(PresentationClientPlugin, PresentationClientPlugin_iid)
