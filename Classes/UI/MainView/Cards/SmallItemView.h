// The small card of a TV-type list page (190 x 214): picture, bold title,
// score, a separator, the info text and one extra line that depends on the
// channel ("movie": release date, country and category; "tv", "cartoon",
// "variety": country and update info). The release time is carried as a
// 64-bit number of seconds, so a date near midnight does not move. The
// card crops the shown picture to its centre and cancels the load when it
// is freed or filled again. Make it with std::make_shared (it is its
// picture's delegate). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Cards/ItemViewBase.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/UIKit/ImageView.h"

class SmallItemView : public ItemViewBase, public kes::RemoteImageViewDelegate {
 public:
  SmallItemView();
  ~SmallItemView() override;

  std::shared_ptr<kes::Label> lineLabel;
  std::shared_ptr<kes::RemoteImageView> pic;
  std::shared_ptr<kes::Label> name;
  std::shared_ptr<kes::Label> tinf;
  std::shared_ptr<kes::Label> vinf;
  std::shared_ptr<kes::Label> score;
  std::shared_ptr<kes::ImageView> bkGroundImage;   // never filled
  double time = 0;                                 // declared; the extra line shows it
  kes::Json country;
  kes::Json cate;
  std::string tvstateion;
  std::string uinfo;
  std::shared_ptr<kes::Label> vinfX;               // the extra line

  void createByMid(const std::string& Mid, const std::string& LayoutType, const std::string& Mtype,
                   const std::string& Url, const std::string& Name, const std::string& Tinf,
                   const std::string& Vinf, const std::string& Score, double Time, const kes::Json& Country,
                   const kes::Json& Cate, const std::string& Uinfo);
  void createBlankView();
  void createTVCartoonStyleVinf(const std::string& text, const std::string& Uinfo);
  void createVarietyStyleVinf(const std::string& text, const std::string& Uinfo);
  void createMovieStyleVinf(double time, const std::string& Country, const std::string& Cate);
  void layoutTVCartoonStyle(double x, double DrawY);
  void layoutVariety(double x, double DrawY);
  void layoutMovieStyle(double x, double DrawY);
  void layoutVinfX(double x, double DrawY);
  void initBase();
  void reAddAll();
  void layout();

  // The shown picture is replaced by its centre, 5 points trimmed on each side.
  void imageViewLoadedImage(kes::RemoteImageView& view) override;

  std::shared_ptr<kes::RemoteImageView> pictureView() const override { return pic; }
  std::string titleText() const override { return name ? name->text() : std::string(); }
  std::string description() const override;

  static constexpr double kVinfWidth = 166;

 private:
  // The first text of an array of texts; "" for anything else.
  static std::string firstText(const kes::Json& array);
  void makeExtraLine(const std::string& text);
  static kes::Color infoGrey() { return kes::Color::rgb255(119, 119, 119); }
};
