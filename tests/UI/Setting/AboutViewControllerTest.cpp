// The about page: its version block, its title bar faded in by the panel,
// and a new upgrade check on each press of "检查更新", the one it replaced
// going unheard.
#include <cstdlib>

#include "Classes/UI/Setting/CheckUpdate.h"
#include "Classes/UI/Setting/KesAboutSettings.h"
#include "Classes/Utility/AppInfomation.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/UI/Setting/SettingsPanelSupport.h"
#include "tests/support/LogCapture.h"

namespace settingstest {
namespace {

using About = PanelTest;

TEST_F(About, ShowsTheVersionAndTheConfiguredLines) {
  auto page = std::make_shared<AboutViewController>();
  page->init();
  EXPECT_EQ(page->view()->frame(), AboutViewController::pageFrame());
  EXPECT_EQ(page->titleView->alpha(), 0) << "invisible until shown";
  EXPECT_EQ(page->versionInfoView->versionText->text(), "岚舟客户端iPad版V" + AppInfomation::getAppVersion());
  EXPECT_EQ(page->versionInfoView->cpyRightText->text(), KesAboutSettings::kDefaultRightsLine);
  page->showTitleView(0.3f);
  // The fade was asked to take 0.3 s, so 0.35 s on the loop's clock lands past its end and the
  // alpha is read at its final value.
  kes::RunLoop::main().advance(0.35);
  EXPECT_EQ(page->titleView->alpha(), 1);

  // The value is copied because setenv may invalidate the pointer getenv returned. The null
  // pointer is remembered too, so that a variable that was not set is unset again and not left as
  // an empty text.
  const char* before = std::getenv("KES_CONFIG");
  const std::string previous = before ? before : "";
  const std::string path = home.dir() + "/about.conf";
  ::setenv("KES_CONFIG", path.c_str(), 1);
  kes::FileManager::writeFileAtomically(path, R"({"settings": {"aboutRightsLine": "© 岚舟", "aboutCompanyLine": ""}})");
  // The variable and the file must both be in place before this page is built. The texts are
  // settled by the end of init(), which is why the environment can be restored before they are
  // checked.
  auto configured = std::make_shared<AboutViewController>();
  configured->init();
  if (before) ::setenv("KES_CONFIG", previous.c_str(), 1); else ::unsetenv("KES_CONFIG");
  EXPECT_EQ(configured->versionInfoView->cpyRightText->text(), "© 岚舟");
  EXPECT_EQ(configured->versionInfoView->companyText->text(), KesAboutSettings::kDefaultCompanyLine) << "no text: the default";
}

TEST_F(About, EachPressMakesANewCheckAndOnlyTheLatestIsAnswered) {
  kes::test::LogCapture log;
  // The delay holds the first reply back long enough for the second press to come while that check
  // is still waiting.
  fixture().fault("/update/check_ios.php", "delay", 0.3);
  openPanel();
  tap(kAboutRow);
  settle();
  auto page = settings->aboutViewController;

  tap(kCheckUpdate);
  // A weak pointer lets the test watch the check without keeping it alive. It expires on the
  // second press only if nobody else still owns the first check.
  std::weak_ptr<CheckUpdate> first = page->checkUpdate;
  ASSERT_TRUE(first.lock());
  tap(kCheckUpdate);
  EXPECT_TRUE(first.expired()) << "the waiting check was let go";
  ASSERT_TRUE(page->checkUpdate);

  ASSERT_TRUE(waitUntil([&] { return log.count("The current is newest vervion!") > 0; }));
  for (int i = 0; i < 5; ++i) {   // the first answer, had it been sent, would be in by now
    kes::RunLoop::main().runOnce();
    fixture().requests();
  }
  // Two presses, one log line: the rounds above gave a late second answer the chance to show up,
  // so a count of one means the replaced check stayed silent.
  EXPECT_EQ(log.count("The current is newest vervion!"), 1);
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 11u);
}

}  // namespace
}  // namespace settingstest
