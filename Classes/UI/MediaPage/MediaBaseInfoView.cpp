/*
 * Builds the title card by adding subviews at fixed frames, with the texts worked out by static
 * helpers that need no view. The background goes in first so that everything else lies on top of
 * it, and the buttons are made even without a title. Presses are passed on to the weakly held
 * delegate. The download button's title doubles as its state: resetDownLoadBtnStatus sets it and
 * downLoadBtnClicked reads it back.
 */
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"

#include <algorithm>
#include <cstdio>

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Graphics/Font.h"

namespace {

constexpr const char* kDownloadTitle = "下载";
constexpr const char* kDownloadedTitle = "已下载";
constexpr const char* kNothing = "暂无";

kes::Color grey(double level) { return {level / 255, level / 255, level / 255, 1}; }

std::shared_ptr<kes::Label> plainLabel(const kes::Rect& frame, const kes::Font& font, const kes::Color& color,
                                       const std::string& text) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(kes::Color::clearColor());
  label->setText(text);
  return label;
}

std::string firstNonEmpty(const kes::Json& list) {
  // A missing or wrongly typed list counts as empty, and elements that are not strings are passed
  // over.
  if (!list.is_array()) return "";
  for (const auto& element : list) {
    if (element.is_string() && !element.get<std::string>().empty()) return element.get<std::string>();
  }
  return "";
}

}  // namespace

MediaBaseInfoView::MediaBaseInfoView() : kes::View(viewFrame()) {}

kes::Rect MediaBaseInfoView::movieStarFrame(int index) {
  if (index < 0 || index > 4) return {};
  // Stars are 20 wide and 21 apart, so the last of the five, index 4, starts at x 325.
  return {241.0 + 21.0 * index, 19, 20, 20};
}

kes::Rect MediaBaseInfoView::movieItemFrame(int row) {
  if (row < 0) return {};
  return {241, 94.0 + 23.0 * row, 230, 15};
}

std::array<std::string, 5> MediaBaseInfoView::starImageNames(std::optional<double> stars) {
  const double value = std::clamp(stars.value_or(0.0), 0.0, 5.0);
  std::array<std::string, 5> names;
  for (int i = 0; i < 5; ++i) {
    // What is left of the rating for this star decides its picture; half is kept for values very
    // near .5. For 3.5 the fourth star has 0.5 left and is half, the fifth has -0.5 and is grey.
    // For 3.7 the fourth has 0.7 and is fully red, for 3.4 it is grey.
    const double rest = value - i;
    names[i] = rest < 0.49   ? "mp_intro_star_grey.png"
               : rest < 0.51 ? "mp_intro_star_half.png"
                             : "mp_intro_star_red.png";
  }
  return names;
}

std::string MediaBaseInfoView::scoreText(std::optional<double> karma) {
  double score = karma && *karma >= 0 ? *karma : 9.0;
  // Capping before formatting matters: 9.96 would otherwise be rounded to "10.0".
  score = std::min(score, 9.9);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", score);
  return text;
}

std::optional<std::string> MediaBaseInfoView::playCountText(const std::string& totalplaynum) {
  const std::string trimmed = kes::TextTrim::trim(totalplaynum);
  if (trimmed.empty()) return std::nullopt;
  // Only a single character is tested as a number, so "0" or a lone sign is dropped, while longer
  // texts pass unchanged, including ones with a unit after the digits.
  if (trimmed.size() == 1 && std::atoi(trimmed.c_str()) <= 0) return std::nullopt;
  return trimmed;
}

std::string MediaBaseInfoView::joinedNames(const kes::Json& list) {
  std::string joined;
  int taken = 0;
  if (list.is_array()) {
    for (const auto& element : list) {
      // Only accepted names count towards the three, so "A", "", "B", "C", "D" gives "A/B/C".
      if (taken == 3) break;
      if (!element.is_string() || element.get<std::string>().empty()) continue;
      // The slash goes before every name but the first, which leaves none at the end.
      joined += (taken++ ? "/" : "") + element.get<std::string>();
    }
  }
  return taken ? joined : kNothing;
}

std::vector<std::string> MediaBaseInfoView::factLines(const MediaPageEntity& media) {
  std::vector<std::string> lines;
  // The alias line is left out when there is no alias, whereas the other lines stay and show "暂无".
  // createFactLines depends on this.
  if (const std::string alias = firstNonEmpty(media.name_ot); !alias.empty()) lines.push_back("又名: " + alias);
  if (media.mtype == "variety") {
    lines.push_back("主持人: " + joinedNames(media.compere));
  } else {
    lines.push_back("导演: " + joinedNames(media.director));
    lines.push_back("演员: " + joinedNames(media.lactor));
  }
  lines.push_back("类型: " + joinedNames(media.cates));
  // Keeps what stands before the first slash; without a slash find returns npos and the whole text
  // is taken.
  const std::string release = kes::TextTrim::trim(media.rinfo.substr(0, media.rinfo.find('/')));
  lines.push_back("上映: " + (media.rinfo.empty() ? std::string(kNothing) : release));
  return lines;
}

void MediaBaseInfoView::initWithMediaPageEntity(const std::shared_ptr<MediaPageEntity>& media) {
  setFrame(viewFrame());
  auto background = std::make_shared<kes::ImageView>(bgImageFrame());
  // The 20 point caps keep the card's corners undistorted while its middle stretches to the frame.
  background->setImage(kes::Image::imageNamed("card_bg.png").stretchableImageWithLeftCapWidth(20, 20));
  addSubview(background);
  createButtons();
  // Without a title the card has only its background and buttons, and the label and picture
  // members stay null.
  if (!media) return;
  createPoster(*media);
  createStarsAndScore(*media);
  createCounts(*media);
  createFactLines(*media);
}

void MediaBaseInfoView::createButtons() {
  const auto font = kes::Font::fontWithName("HelveticaNeue", 18);
  // Empty unless a shared_ptr already owns the view, which is why the buttons are not made in the
  // constructor.
  std::weak_ptr<View> self = weak_from_this();
  watchBtn = std::make_shared<kes::Button>(watchBtnFrame());
  watchBtn->setBackgroundImage(kes::Image::imageNamed("mp_intro_play.png"), kes::ControlStateNormal);
  watchBtn->setBackgroundImage(kes::Image::imageNamed("mp_intro_play_press.png"), kes::ControlStateHighlighted);
  watchBtn->setTitle("观看", kes::ControlStateNormal);
  watchBtn->titleLabel().setFont(font);
  watchBtn->setContentHorizontalAlignment(kes::ControlContentHorizontalAlignment::Left);
  watchBtn->setTitleEdgeInsets({0, 25, 0, 0});
  // Exclusive touch on both buttons keeps them from being pressed at the same time.
  watchBtn->setExclusiveTouch(true);
  watchBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) { watchBtnClicked(); });
  addSubview(watchBtn);

  downloadBtn = std::make_shared<kes::Button>(downloadBtnFrame());
  downloadBtn->titleLabel().setFont(font);
  downloadBtn->setContentHorizontalAlignment(kes::ControlContentHorizontalAlignment::Left);
  downloadBtn->setExclusiveTouch(true);
  downloadBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) { downLoadBtnClicked(); });
  resetDownLoadBtnStatus(false);
  addSubview(downloadBtn);
}

void MediaBaseInfoView::resetDownLoadBtnStatus(bool allTaken) {
  // Allows a call before the buttons have been built.
  if (!downloadBtn) return;
  const char* normal = allTaken ? "mp_intro_downloaded.png" : "mp_intro_download.png";
  const char* pressed = allTaken ? "mp_intro_downloaded_press.png" : "mp_intro_download_press.png";
  downloadBtn->setBackgroundImage(kes::Image::imageNamed(normal), kes::ControlStateNormal);
  downloadBtn->setBackgroundImage(kes::Image::imageNamed(pressed), kes::ControlStateHighlighted);
  downloadBtn->setTitle(allTaken ? kDownloadedTitle : kDownloadTitle, kes::ControlStateNormal);
  // The longer "已下载" starts at the edge, the short title is moved in by 25.
  downloadBtn->setTitleEdgeInsets({0, allTaken ? 0.0 : 25.0, 0, 0});
}

void MediaBaseInfoView::watchBtnClicked() {
  if (auto d = delegate.lock()) d->didMediaBaseInfoViewWatchBtnClicked(*this);
}

void MediaBaseInfoView::downLoadBtnClicked() {
  auto d = delegate.lock();
  // With no delegate the press has no effect, and the button stays enabled.
  if (!d) return;
  // Once everything is taken, the first press turns the button off before the delegate hears of
  // it, and nothing in this class turns it on again. The comparison relies on the title set by
  // resetDownLoadBtnStatus, so a changed text must come from the same constant.
  if (downloadBtn->titleForState(kes::ControlStateNormal) == kDownloadedTitle) downloadBtn->setEnabled(false);
  d->didMediaBaseInfoViewDownLoadBtnClicked(*this);
}

void MediaBaseInfoView::createPoster(const MediaPageEntity& media) {
  movieImage = std::make_shared<kes::RemoteImageView>(imageViewFrame(),
                                                      kes::Image::imageNamed("placeholder_media_img.png"));
  // An empty address leaves the placeholder showing and starts no load.
  if (!media.picture.empty()) movieImage->setImageURL(media.picture);
  addSubview(movieImage);
}

void MediaBaseInfoView::createStarsAndScore(const MediaPageEntity& media) {
  const auto names = starImageNames(media.stars);
  for (int i = 0; i < 5; ++i) {
    auto star = std::make_shared<kes::ImageView>(movieStarFrame(i));
    star->setImage(kes::Image::imageNamed(names[i]));
    addSubview(star);
    movieStartViews.push_back(star);
  }
  scoreLabel = plainLabel(movieScoreFrame(), kes::Font::fontWithName("Helvetica-Bold", 22),
                          {242.0 / 255, 101.0 / 255, 56.0 / 255, 1}, scoreText(media.karma));
  addSubview(scoreLabel);
}

void MediaBaseInfoView::createCounts(const MediaPageEntity& media) {
  const auto font = kes::Font::fontWithName("Arial-ItalicMT", 14);
  commentImgView = std::make_shared<kes::ImageView>(movieCommentImageFrame());
  commentImgView->setImage(kes::Image::imageNamed("mp_intro_cmtNum_icon.png"));
  addSubview(commentImgView);
  // A missing count shows as 0, so this label is made for every title, unlike the play count.
  const int comments = kes::JsonValue::clampToInt(media.votenum.value_or(0.0));
  commentCntLabel = plainLabel(movieCommentCntFrame(), font, grey(180), std::to_string(comments));
  addSubview(commentCntLabel);

  const auto plays = playCountText(media.totalplaynum);
  // Neither icon nor label is made without a play count, so watchImgView and watchCntLabel may be
  // null. Anything added below this line is skipped as well.
  if (!plays) return;
  watchImgView = std::make_shared<kes::ImageView>(movieWatchImageFrame());
  watchImgView->setImage(kes::Image::imageNamed("mp_intro_watchNum_icon.png"));
  addSubview(watchImgView);
  watchCntLabel = plainLabel(movieWathCntFrame(), font, grey(180), *plays);
  addSubview(watchCntLabel);
}

std::shared_ptr<kes::Label> MediaBaseInfoView::factLabel(int row, const std::string& text) {
  auto label = plainLabel(movieItemFrame(row), kes::Font::fontWithName("HelveticaNeue", 14), grey(102), text);
  addSubview(label);
  return label;
}

void MediaBaseInfoView::createFactLines(const MediaPageEntity& media) {
  int row = 0;
  const auto lines = factLines(media);
  size_t next = 0;
  // Lines are taken by position, so the alias and "variety" tests must match those in factLines;
  // if they differ, texts land in the wrong labels or next runs past the end.
  if (!firstNonEmpty(media.name_ot).empty()) aliasLabel = factLabel(row++, lines[next++]);
  if (media.mtype == "variety") {
    compereLabel = factLabel(row++, lines[next++]);
  } else {
    directorLabel = factLabel(row++, lines[next++]);
    actorsLabel = factLabel(row++, lines[next++]);
  }
  // Rows close up when lines are missing. A variety title without an alias has its genres in row 1
  // at y 117 and its release in row 2 at y 140; a film with an alias has its release in row 4 at y
  // 186.
  typeLabel = factLabel(row++, lines[next++]);
  screenTimeAndPlace = factLabel(row, lines[next]);
}
