#include "Classes/UI/MainView/Search/SearchResultFactory.h"

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/ViewController.h"

void SearchResultFactory::doRealPopSRViewController() {
  auto main = std::dynamic_pointer_cast<kes::ViewController>(MenuManager::sharedInstance()->mainViewController.lock());
  if (!main) return;
  if (kes::NavigationController* navigation = main->navigationController())
    navigation->popToRootViewControllerAnimated(false);
}
