// What the big and the middle card of a highlights page share: a picture,
// the title and two info lines, filled by one operation and laid out from
// the frames each kind gives. The picture load is cancelled when the card is
// freed. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Cards/ItemViewBase.h"

class HighlightItemView : public ItemViewBase {
 public:
  ~HighlightItemView() override;

  std::shared_ptr<kes::RemoteImageView> pic;
  std::shared_ptr<kes::Label> name;
  std::shared_ptr<kes::Label> tinf;
  std::shared_ptr<kes::Label> vinf;

  void createByMid(const std::string& mid, const std::string& LayoutType, const std::string& Mtype,
                   const std::string& Url, const std::string& Name, const std::string& Tinf,
                   const std::string& Vinf);
  void createBlankView();
  void initBase();
  void reAddAll();
  void layout();

  std::shared_ptr<kes::RemoteImageView> pictureView() const override { return pic; }
  std::string titleText() const override { return name ? name->text() : std::string(); }
  std::string description() const override;

 protected:
  virtual const char* getLayoutName() const = 0;
  virtual const char* getPlaceholderName() const = 0;
  virtual kes::Rect getPicRect() const = 0;
  virtual kes::Rect getNameRect() const = 0;
  virtual kes::Rect getTinfRect() const = 0;
  virtual kes::Rect getVinfRect() const = 0;
};
