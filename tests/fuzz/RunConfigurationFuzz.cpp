// The configuration file of a run (--config FILE): its readers, from the
// server addresses to the probe hosts, the local server's port, the setting
// texts and the download server's token. Properties: every server address
// in use is an http or https address without a trailing "/"; the local
// server's port is a port; nothing the file holds is taken in another kind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/App/KesLaunchConfiguration.h"
#include "Classes/Utility/KesServerSettings.h"
#include "Classes/Download/DownloadServerToken.h"
#include "Classes/Download/LocalHttpServer.h"
#include "Classes/UI/Setting/KesReviewSettings.h"
#include "Classes/Utility/KesSettingTexts.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using kes::fuzz::check;
using Role = KesServerSettings::Role;

const std::string& configFile() {
  static const std::string* path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kes-fuzz-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : "/tmp";
    return new std::string(folder + "/kestrova.conf");
  }();
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (!kes::FileManager::writeFileAtomically(configFile(), std::string(reinterpret_cast<const char*>(bytes), size)))
    return 0;
  KesLaunchConfiguration launch;
  launch.configFile = configFile();
  if (!launch.useConfigurationFile()) {
    check(!launch.error.empty(), "a file that is refused says why");
    return 0;
  }
  for (Role role : {Role::JsonFrontEnd, Role::AdServer, Role::StatisticsServer, Role::LogUploadServer,
                    Role::UpdateServer, Role::PushServer, Role::FeedbackServer, Role::ServerTable}) {
    const std::string address = KesServerSettings::shared().baseAddress(role);
    check(kes::HttpRequest::isWebAddress(address), "a server address is an http or https address: " + address);
    check(address.back() != '/', "a server address has no trailing /");
  }
  KesLaunchConfiguration::applyProbeHosts();
  LocalHttpServer::setPort(kes::HttpFileServer::kDefaultPort);
  LocalHttpServer::applyConfiguredPort();
  check(LocalHttpServer::port() >= 1 && LocalHttpServer::port() <= 65535, "the local server's port is a port");
  KesSettingTexts::textOfKey("about");
  DownloadServerToken::reload();
  check(!DownloadServerToken::value().empty(), "the download server has a token");
  KesReviewSettings::shared().reload();
  check(!KesReviewSettings::shared().storeReviewLink().empty(), "the review link is set");
  return 0;
}
