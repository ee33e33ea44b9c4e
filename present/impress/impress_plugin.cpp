/*
 * Gives the plugin host an Impress client configured from the environment.
 */
#include "present/impress/impress_plugin.h"

#include "present/impress/impress_client.h"

std::unique_ptr<PresentationClient> ImpressPlugin::CreateClient() {
    return std::make_unique<ImpressClient>(ImpressOptions::FromEnvironment());
}
