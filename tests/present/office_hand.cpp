// The tests' hands on the office, as a process of its own: a test must not share its process's UNO
// runtime with the client under test (two connections to one office in one process share their proxies, so
// the client's calls would travel over this connection).
//
//   office_hand <pipe name>
// Connects (waiting for the office to open its pipe), prints "ready", then answers one command per line of
// standard input, fields separated by tabs, with "ok[ <value>]" or "error <text>":
//   load <path>                    opens the file in a window; value: the document's number
//   store <n> <path> <filter>      saves under another name and format ("impress8" for .odp)
//   start <n> | end <n>            starts or ends the document's slide show; value: the moment the office
//                                  returned, in nanoseconds of the system's monotonic clock
//   running <n> | open <n>         1 or 0: the show runs; the document is still open
//   close <n>                      closes the document without asking
#include <chrono>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <iostream>
#include <rtl/bootstrap.hxx>
#include <string>
#include <thread>
#include <vector>

using namespace css;

namespace {

rtl::OUString U(const std::string& text) {
    return rtl::OUString::fromUtf8(rtl::OString(text.c_str()));
}

// A file URL with the characters of a path escaped as URLs need.
rtl::OUString FileUrl(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::string("/-._~").find(static_cast<char>(c)) != std::string::npos) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return U(url);
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

uno::Reference<presentation::XPresentation2> ShowOf(const uno::Reference<lang::XComponent>& document) {
    const uno::Reference<presentation::XPresentationSupplier> supplier(document, uno::UNO_QUERY_THROW);
    return uno::Reference<presentation::XPresentation2>(supplier->getPresentation(), uno::UNO_QUERY_THROW);
}

std::string Now() {
    return std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

class Hand {
  public:
    explicit Hand(uno::Reference<uno::XComponentContext> office)
        : office_(std::move(office)), desktop_(frame::Desktop::create(office_)) {}

    std::string Run(const std::vector<std::string>& f) {
        const std::string& verb = f[0];
        if (verb == "load" && f.size() == 2) {
            documents_.emplace_back(desktop_->loadComponentFromURL(FileUrl(f[1]), U("_blank"), 0, {}),
                                    uno::UNO_QUERY_THROW);
            return std::to_string(documents_.size() - 1);
        }
        const uno::Reference<lang::XComponent> document = Document(f);
        if (verb == "store" && f.size() == 4) {
            beans::PropertyValue filter;
            filter.Name = U("FilterName");
            filter.Value <<= U(f[3]);
            uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)
                ->storeAsURL(FileUrl(f[2]), uno::Sequence<beans::PropertyValue>(&filter, 1));
            return {};
        }
        if (verb == "start") {
            ShowOf(document)->start();
            return Now();
        }
        if (verb == "end") {
            ShowOf(document)->end();
            return Now();
        }
        if (verb == "running")
            return ShowOf(document)->isRunning() ? "1" : "0";
        else if (verb == "open")
            return IsOpen(document) ? "1" : "0";
        else if (verb == "close")
            uno::Reference<util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
        else
            throw std::runtime_error("unknown command");
        return {};
    }

  private:
    uno::Reference<lang::XComponent> Document(const std::vector<std::string>& f) const {
        if (f.size() < 2)
            throw std::runtime_error("no document number");
        const std::size_t n = std::stoul(f[1]);
        if (n >= documents_.size())
            throw std::runtime_error("no such document");
        return documents_[n];
    }
    bool IsOpen(const uno::Reference<lang::XComponent>& document) const {
        const uno::Reference<container::XEnumeration> open = desktop_->getComponents()->createEnumeration();
        const uno::Reference<uno::XInterface> wanted(document, uno::UNO_QUERY);
        while (open->hasMoreElements()) {
            if (uno::Reference<uno::XInterface>(open->nextElement(), uno::UNO_QUERY) == wanted)
                return true;
        }
        return false;
    }

    uno::Reference<uno::XComponentContext> office_;
    uno::Reference<frame::XDesktop2> desktop_;
    std::vector<uno::Reference<lang::XComponent>> documents_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: office_hand <pipe name>\n";
        return 2;
    }
    try {
        rtl::Bootstrap::set(U("URE_BOOTSTRAP"),
                            U("vnd.sun.star.pathname:" TICKORA_OFFICE_PROGRAM_DIR "/fundamentalrc"));
        const uno::Reference<uno::XComponentContext> local = cppu::defaultBootstrap_InitialComponentContext();
        const uno::Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
        const rtl::OUString url = U(std::string("uno:pipe,name=") + argv[1] + ";urp;StarOffice.ComponentContext");
        // A fresh profile makes the first start slow, all the more on a busy machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        uno::Reference<uno::XComponentContext> office;
        while (!office.is()) {
            try {
                office.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
            } catch (const connection::NoConnectException&) {
                if (std::chrono::steady_clock::now() > deadline) {
                    std::cout << "error no office on the pipe" << std::endl;
                    return 1;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        Hand hand(office);
        std::cout << "ready" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
            try {
                const std::string value = hand.Run(Fields(line));
                std::cout << (value.empty() ? "ok" : "ok " + value) << std::endl;
            } catch (const uno::Exception& e) {
                std::cout << "error " << e.Message.toUtf8().getStr() << std::endl;
            } catch (const std::exception& e) {
                std::cout << "error " << e.what() << std::endl;
            }
        }
    } catch (const uno::Exception& e) {
        std::cout << "error " << e.Message.toUtf8().getStr() << std::endl;
        return 1;
    }
    return 0;
}
