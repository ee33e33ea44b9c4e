#pragma once
// Where no presentation program can be reached (its libraries are not installed): connecting fails at once,
// so the link is dead without a message, as when the program cannot be started.
#include "present/presentation_client.h"

class NullPresentationClient final : public PresentationClient {
  public:
    bool Connect() override { return false; }
    std::optional<Presentation> ActivePresentation() const override { return std::nullopt; }
    void ClosePresentation(const Presentation&) override {}
};
