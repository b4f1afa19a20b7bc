#include "Classes/UI/MainView/ViewController.h"

#include "Classes/UI/Common/UIInfoConfig.h"
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Platform/Graphics/Image.h"

void ViewController::init() {
  titleView.reset();
  view();
  view()->setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
}

void ViewController::viewDidLoad() {
  kes::ViewController::viewDidLoad();
  view()->setFrame(UIInfoConfig::horizontalScreenRect());
  createTitleView();
}

void ViewController::createTitleView() {
  titleView = std::make_shared<kes::ImageView>(SelectivePageUIInfoConfig::getTitleViewRect());
  titleView->setImage(kes::Image::imageNamed("nb_bg100").stretchableImageWithLeftCapWidth(1, 1));
  view()->addSubview(titleView);
}

bool ViewController::isCurChannelIsSelectiveChannel() const { return false; }

std::shared_ptr<SelectivePageEntity> ViewController::getCurrentSelectiveChannelData() const { return nullptr; }
