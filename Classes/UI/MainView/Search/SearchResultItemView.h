// One search result card: a button with the card background, the poster and
// up to seven lines of words beside it (name, score, other names, directors
// or hosts, actors, genres, release). A placeholder card has only its
// poster placeholder and divider, and no media id. A tap is debounced: the
// card locks, handles it 0.1 s later and unlocks 0.2 s after that; a card
// with a media id hands its snapshot and itself to the results page.
// Make it with create(). Main thread only; the card owns its parts and holds
// the results page (srViewPressedDelegate) weakly.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"

class ItemViewPressedDelegate;

class SearchResultItemView : public kes::Button {
 public:
  static constexpr double kPressDelay = 0.1;
  static constexpr double kUnlockDelay = 0.2;

  static std::shared_ptr<SearchResultItemView> create(const kes::Rect& frame);
  explicit SearchResultItemView(const kes::Rect& frame);

  std::shared_ptr<kes::RemoteImageView> pic;
  std::shared_ptr<kes::Label> name;
  std::shared_ptr<kes::Label> score;
  std::shared_ptr<kes::Label> othername;
  std::shared_ptr<kes::Label> director;
  std::shared_ptr<kes::Label> actor;
  std::shared_ptr<kes::Label> compere;
  std::shared_ptr<kes::Label> type;
  std::shared_ptr<kes::Label> reldata;
  std::optional<std::string> mid;   // none on a placeholder card
  std::shared_ptr<kes::Button> whiteLine;
  bool lock = false;
  std::weak_ptr<ItemViewPressedDelegate> srViewPressedDelegate;
  kes::Image img;

  void layout() { layoutNew(); }
  void reAddAll();
  void drawLine();

  void delayForPressEvent();
  void itemViewPressed();
  void requestUnlock() { lock = false; }
  void recordImg();
  void setBackgroundImageForRecord();

 private:
  void layoutNew();
  std::weak_ptr<SearchResultItemView> weakSelf();
};
