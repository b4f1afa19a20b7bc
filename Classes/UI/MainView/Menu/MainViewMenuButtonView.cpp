/*
 * Runs a bar of three buttons, each opening its own panel, with one picture that marks the chosen
 * button by sliding beneath it. Touch-down only moves the picture as a preview, a release outside
 * takes it back, and a release inside commits the choice and swaps the panels. selectedMenuButton
 * holds the committed button, null when none is chosen, and decides the branch in all three
 * handlers. The choice lasts until another button is committed or resetSelectedButtonView() is
 * called. createMenuButtons() must run before any touch or selection call, since these use the
 * picture and buttons unchecked.
 */
#include "Classes/UI/MainView/Menu/MainViewMenuButtonView.h"

#include "Classes/UI/MainView/Panel/CommonView.h"
#include "Classes/UI/MainView/Panel/CommonViewController.h"
#include "Classes/UI/MainView/Panel/FilterView.h"
#include "Classes/UI/MainView/Panel/FilterViewController.h"
#include "Classes/UI/MainView/Panel/OrderView.h"
#include "Classes/UI/MainView/Panel/OrderViewController.h"

MainViewMenuButtonView::MainViewMenuButtonView() : kes::View(getViewRect()) {
  setBackgroundColor(getViewBackgroundColor());
}

kes::Image MainViewMenuButtonView::getFilterButtonSelectedImage() {
  return kes::Image::imageNamed("Menubutton_press").stretchableImageWithLeftCapWidth(12, 12);
}

// ---- building ----

void MainViewMenuButtonView::createMenuButtons() {
  // The picture is added first so that the buttons, added after it, lie above it and their titles
  // stay visible.
  cteateSelectedButtonView();
  createCommonButton();
  createFilterButton();
  createOrderButton();
  createButtonSideViewImages();
}

void MainViewMenuButtonView::cteateSelectedButtonView() {
  selectedButtonView = std::make_shared<kes::ImageView>(getCommonButtonRect());
  selectedButtonView->setImage(getFilterButtonSelectedImage());
  selectedButtonView->setHidden(true);
  addSubview(selectedButtonView);
}

// The saved-filter button is exclusive-touch (plain constructor); the other
// two, made with their frame, are not.
void MainViewMenuButtonView::createCommonButton() {
  commonButton = std::make_shared<UIButtonBase>();
  commonButton->setFrame(getCommonButtonRect());
  setMenuButtonStyle(*commonButton, getCommenButtonText());
}

void MainViewMenuButtonView::createFilterButton() {
  filterButton = std::make_shared<UIButtonBase>(getFilterButtonRect());
  setMenuButtonStyle(*filterButton, getFilterButtonText());
}

void MainViewMenuButtonView::createOrderButton() {
  orderButton = std::make_shared<UIButtonBase>(getOrderButtonRect());
  setMenuButtonStyle(*orderButton, getOrderButtonText());
}

void MainViewMenuButtonView::setMenuButtonStyle(UIButtonBase& button, const char* title) {
  button.setTitle(title, kes::ControlStateNormal);
  for (unsigned state : {kes::ControlStateNormal, kes::ControlStateHighlighted}) {
    button.setTitleColor(getMenuButtonTextColor(), state);
    button.setTitleShadowColor(getMenuButtonShadowColor(), state);
  }
  button.titleLabel().setShadowOffset(getMenuButtonShadowOffSet());
  button.titleLabel().setFont(getMenuButtonTextFont());
  button.setContentHorizontalAlignment(kes::ControlContentHorizontalAlignment::Left);
  button.setContentEdgeInsets({0, 20, 0, 0});
  // The bar owns its buttons, so their handlers hold it weakly to avoid a cycle. This needs the
  // bar to be owned by a shared_ptr, which is why the buttons cannot be made in the constructor.
  std::weak_ptr<kes::View> self = shared_from_this();
  auto bind = [&](unsigned events, void (MainViewMenuButtonView::*handler)(UIButtonBase*)) {
    button.addTarget(self, events, [self, handler](kes::Control& sender) {
      if (auto bar = std::static_pointer_cast<MainViewMenuButtonView>(self.lock()))
        (bar.get()->*handler)(static_cast<UIButtonBase*>(&sender));
    });
  };
  bind(kes::ControlEventTouchDown, &MainViewMenuButtonView::buttonPressedDown);
  bind(kes::ControlEventTouchUpInside, &MainViewMenuButtonView::buttonPressedUpInside);
  bind(kes::ControlEventTouchUpOutside, &MainViewMenuButtonView::buttonPressedUpOutSide);
  // shared_from_this() requires a button made through a shared_ptr, as the three create methods
  // do.
  addSubview(std::static_pointer_cast<kes::View>(button.shared_from_this()));
}

void MainViewMenuButtonView::createButtonSideViewImages() {
  auto separator = [this](const kes::Rect& frame) {
    auto side = std::make_shared<kes::View>(frame);
    side->setBackgroundColor(getBtnSidesColor());
    // The separators are added above the buttons, so they must let touches through.
    side->setUserInteractionEnabled(false);
    addSubview(side);
    return side;
  };
  buttonSideImageViewLeft = separator(getBtnLeftSideRect());
  buttonSideImageViewRight = separator(getBtnRightSideRect());
}

// ---- touches ----

void MainViewMenuButtonView::buttonPressedDown(UIButtonBase* button) {
  // With nothing chosen the picture appears under the pressed button at once. With another button
  // chosen it starts from that one and slides over. Pressing the chosen button again changes
  // nothing.
  if (!selectedMenuButton) {
    selectedButtonView->setFrame(button->frame());
    showSelectedButtonView();
  } else if (selectedMenuButton != button) {
    selectedButtonView->setFrame(selectedMenuButton->frame());
    showSelectedButtonView();
    moveSelectedButtonView(button);
  }
}

void MainViewMenuButtonView::buttonPressedUpOutSide(UIButtonBase* button) {
  // Takes back the preview of buttonPressedDown(): the picture disappears if nothing was chosen,
  // otherwise it slides back to the chosen button. No panel is touched, as none was opened yet.
  if (!selectedMenuButton) {
    hideSelectedButtonView();
  } else if (selectedMenuButton != button) {
    showSelectedButtonView();
    moveToSelectedButtonFrame();
  }
}

void MainViewMenuButtonView::buttonPressedUpInside(UIButtonBase* button) {
  if (!selectedMenuButton) {
    selectedMenuButton = button;
    showSelectedButtonView();
    showMenuView(button);
  } else if (selectedMenuButton != button) {
    // The old panel is told to hide before the new choice is recorded: a closing panel clears the
    // bar's selection, and a clear made during this call would otherwise wipe out the new button.
    hideMenuView(selectedMenuButton);
    showMenuView(button);
    selectedMenuButton = button;
    // Reads selectedMenuButton, so it has to follow the assignment.
    moveToSelectedButtonFrame();
  }
}

void MainViewMenuButtonView::KesShowCommonView() {
  // Replays a touch on the saved-filter button, so the picture and the panel change just as for a
  // real tap. If that button is already chosen, both calls do nothing.
  buttonPressedDown(commonButton.get());
  buttonPressedUpInside(commonButton.get());
}

void MainViewMenuButtonView::resetSelectedButtonView() {
  // Clears only the bar's own state; no panel is asked to hide here, so this suits a panel that is
  // already closing. The next tap on any button then counts as a first choice.
  selectedMenuButton = nullptr;
  hideSelectedButtonView();
}

// ---- panels ----

void MainViewMenuButtonView::showMenuView(UIButtonBase* button) {
  // Each opening makes a new controller, which replaces the one kept from the last time, so no
  // panel state is carried over in the controller.
  if (button == commonButton.get()) createCommonViewController();
  else if (button == filterButton.get()) createFilterViewController();
  else if (button == orderButton.get()) createOrderViewController();
}

void MainViewMenuButtonView::hideMenuView(UIButtonBase* button) {
  // The controller is kept after hiding and is released only when the same panel is opened again
  // or the bar goes away.
  if (button == commonButton.get() && commonViewController) commonViewController->hideCommonView();
  else if (button == filterButton.get() && filterViewController) filterViewController->hideFilterView();
  else if (button == orderButton.get() && orderViewController) orderViewController->hideOrderView();
}

void MainViewMenuButtonView::createCommonViewController() {
  commonViewController = std::make_shared<CommonViewController>();
  commonViewController->init();
  // The panel view is reached only after init(), and it gets its parent before it is shown.
  // mainView is held weakly, so the parent passed is null once that view is gone.
  commonViewController->commonView->setSuperView(mainView.lock());
  commonViewController->showCommonView();
}

void MainViewMenuButtonView::createFilterViewController() {
  filterViewController = std::make_shared<FilterViewController>();
  filterViewController->init();
  filterViewController->filterView->setSuperView(mainView.lock());
  filterViewController->showFilterView();
}

void MainViewMenuButtonView::createOrderViewController() {
  orderViewController = std::make_shared<OrderViewController>();
  orderViewController->init();
  orderViewController->orderView->setSuperView(mainView.lock());
  orderViewController->showOrderView();
}

// ---- the selection picture ----

void MainViewMenuButtonView::showSelectedButtonView() {
  selectedButtonView->setHidden(false);
  // The separators are hidden exactly while the picture is shown, so the lines do not cut across
  // it as it slides.
  setSeparatorsHidden(true);
}

void MainViewMenuButtonView::hideSelectedButtonView() {
  selectedButtonView->setHidden(true);
  setSeparatorsHidden(false);
}

void MainViewMenuButtonView::setSeparatorsHidden(bool hidden) {
  // The separators are built last, so either may still be missing when this runs.
  if (buttonSideImageViewLeft) buttonSideImageViewLeft->setHidden(hidden);
  if (buttonSideImageViewRight) buttonSideImageViewRight->setHidden(hidden);
}

void MainViewMenuButtonView::moveToSelectedButtonFrame() {
  if (selectedMenuButton) moveSelectedButtonView(selectedMenuButton);
}

void MainViewMenuButtonView::moveSelectedButtonView(UIButtonBase* button) {
  const kes::Rect target = button->frame();
  // The block receives its own copies of the pointer and the target frame, so it depends neither
  // on the bar nor on a later change of the button's frame.
  auto picture = selectedButtonView;
  kes::View::animate(getButtonViewMovingTime(), [picture, target] { picture->setFrame(target); });
}
