// The card of the sport and entertainment pages, in three layouts: the big
// and middle card of a highlights page ("EntertainmentSelectiveChannelBig",
// "...Middle": picture, a title of up to two lines and one info line made by
// swapping the two halves of the vinf text around its bar) and the small
// card of a list page ("EntertainmentSelectiveChannelSmall", 190 x 202).
// It carries the play-list address (mpurl) and the stream address (purl) of
// a live item. The picture load is cancelled when the card is freed or
// filled again. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Cards/ItemViewBase.h"
#include "Platform/Foundation/Timer.h"

class EntertainmentTypeView : public ItemViewBase {
 public:
  ~EntertainmentTypeView() override;

  std::shared_ptr<kes::RemoteImageView> pic;
  std::shared_ptr<kes::Label> name;
  std::shared_ptr<kes::Label> vinf;
  std::shared_ptr<kes::Label> tinf;
  std::string mpurl;
  std::string purl;
  std::shared_ptr<kes::Timer> waitTimer;   // never used

  void createByMid(const std::string& Mid, const std::string& LayoutType, const std::string& Mtype,
                   const std::string& Url, const std::string& Name, const std::string& Tinf,
                   const std::string& Vinf, const std::string& Mpurl, const std::string& Purl);
  void createBlankView();
  void reAddAll();
  void layout();
  void layoutSelectiveBig();
  void layoutSelectiveMiddle();
  void layoutEntertainment();

  std::shared_ptr<kes::RemoteImageView> pictureView() const override { return pic; }
  std::string titleText() const override { return name ? name->text() : std::string(); }
  std::string description() const override;

 private:
  bool isHighlightLayout() const;
  // A title of up to two lines: taller (or lower) when wider than one line.
  void placeName(double x, double y, double width, double oneLineHeight, double wideY, double wideHeight);
};
