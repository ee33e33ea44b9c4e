#pragma once
// One UNO connection to the office over a named pipe: the interprocess bridge and the office's component
// context. Used on the worker thread, except Abort.
#include <QtGlobal>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <mutex>
#include <vector>

#include "present/impress/impress_options.h"

class OfficeConnection {
  public:
    ~OfficeConnection();

    // Attaches to the office listening on the pipe. False when nobody listens there; a broken exchange
    // throws css::uno::Exception. lost hears when the bridge goes away (the office ended or was aborted).
    bool Attach(const ImpressOptions& options, const css::uno::Reference<css::lang::XEventListener>& lost);
    // Starts the office so that it listens on the pipe; an office already running takes the request over.
    // False when the program cannot be started.
    static bool LaunchOffice(const ImpressOptions& options);
    // The processes of offices that accept on this client's pipe with the very argument LaunchOffice
    // gives: an office started for another pipe, or by the user, is never among them.
    static std::vector<qint64> OfficesOnPipe(const ImpressOptions& options);
    // Waits up to the options' officeEndMs for the process to go by itself, then ends it.
    static void EndOfficeProcess(const ImpressOptions& options, qint64 pid);

    const css::uno::Reference<css::uno::XComponentContext>& Context() const { return context_; }

    // The process's own UNO runtime, from the office's type and service libraries. Local work, but slow the
    // first time: done before any deadline runs.
    static css::uno::Reference<css::uno::XComponentContext> LocalContext();

    // Thread-safe, never waits for the office: closes the pipe, so every call waiting for an answer fails.
    void Abort();
    // Lets go of the office without ending it.
    void Release();

  private:
    std::mutex mutex_;  // guards connection_ against Abort from the watchdog
    css::uno::Reference<css::connection::XConnection> connection_;
    css::uno::Reference<css::bridge::XBridge> bridge_;
    css::uno::Reference<css::uno::XComponentContext> context_;
};
