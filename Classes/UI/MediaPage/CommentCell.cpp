/*
 * Lays out one comment row whose name, stars and time share a line. init creates the subviews and
 * has to run exactly once before the other methods, which use them unchecked.
 * setValuesWithCommentEntity then fills the row and measures again, as the stars follow the name
 * and the time takes the room left. resetCell blanks and hides the parts, and the next fill shows
 * them again.
 */
#include "Classes/UI/MediaPage/CommentCell.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/MediaPage/CommentContentEntity.h"
#include "Platform/Graphics/Font.h"

namespace {

constexpr double kContentLineHeight = 14;

kes::Font cellFont() { return kes::Font::fontWithName("HelveticaNeue", 14); }

std::shared_ptr<kes::Label> cellLabel(const kes::Rect& frame, double grey) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setTextColor({grey, grey, grey, 1});
  label->setFont(cellFont());
  label->setBackgroundColor(kes::Color::clearColor());
  return label;
}

}  // namespace

CommentCell::CommentCell() : kes::View(kes::Rect{{0, 0}, cellSize()}) {}

void CommentCell::init() {
  setBackgroundColor(kes::Color::clearColor());
  iconImageView = std::make_shared<kes::RemoteImageView>(iconImgFrame(), kes::Image::imageNamed("mp_cmt_person_icon.png"));
  addSubview(iconImageView);
  nameLabel = cellLabel({nameAndStarsOriginBeginX, nameAndStarsOriginY, nameSizeMax().width, nameSizeMax().height}, 0.2);
  nameLabel->setLineBreakMode(kes::LineBreakMode::TailTruncation);
  addSubview(nameLabel);
  const double starsX = nameLabel->frame().x() + nameLabel->frame().width() + 5;
  for (int i = 0; i < 5; ++i) {
    auto star = std::make_shared<kes::ImageView>(kes::Rect{starsX + 11.0 * i, 15, 10, 10});
    star->setImage(kes::Image::imageNamed("mp_cmt_star_red.png"));
    addSubview(star);
    // A second init would append five more stars, and the fill would then index past the five
    // image names.
    starsArray.push_back(star);
  }
  timeLabel = cellLabel(timeLabelFrame(), 0.6);
  timeLabel->setTextAlignment(kes::TextAlignment::Right);
  addSubview(timeLabel);
  contentLabel = cellLabel(contentFrame(), 0.4);
  contentLabel->setLineBreakMode(kes::LineBreakMode::TailTruncation);
  contentLabel->setNumberOfLines(2);
  addSubview(contentLabel);
  splitLineImgView = std::make_shared<kes::ImageView>(spliteLineFrame());
  splitLineImgView->setImage(kes::Image::imageNamed("mp_splitline.png"));
  splitLineImgView->setHidden(true);
  addSubview(splitLineImgView);
}

// A null comment still gives a built row, just with no values filled in.
void CommentCell::initWithCommentEntity(const std::shared_ptr<CommentContentEntity>& comment) {
  init();
  if (comment) setValuesWithCommentEntity(*comment);
}

// Each star uses up one point. A rating of 2.5 gives two red stars, a half for the remaining 0.5,
// then two grey ones. Only a remainder from 0.49 up to 0.51 counts as half, which absorbs
// rounding: 0.7 is already red and 0.4 grey.
std::array<std::string, 5> CommentCell::starImageNames(std::optional<double> stars) {
  double s = std::clamp(stars.value_or(0.0), 0.0, 5.0);
  std::array<std::string, 5> names;
  for (auto& name : names) {
    name = s < 0.49 ? "mp_cmt_star_grey.png" : s < 0.51 ? "mp_cmt_star_half.png" : "mp_cmt_star_red.png";
    s -= 1;
  }
  return names;
}

void CommentCell::setValuesWithCommentEntity(const CommentContentEntity& comment) {
  iconImageView->setHidden(false);
  // With no avatar address the image view is left as it is, so a reused row should pass through
  // resetCell first.
  if (!comment.uhpic.empty()) iconImageView->setImageURL(comment.uhpic);

  nameLabel->setHidden(false);
  const std::string name = comment.uname.empty() ? "佚名" : comment.uname;
  nameLabel->setText(name);
  const double nameWidth = cellFont().sizeWithText(name, nameSizeMax(), kes::LineBreakMode::TailTruncation).width;
  nameLabel->setFrame({nameAndStarsOriginBeginX, nameAndStarsOriginY, std::min(nameWidth, nameSizeMax().width),
                       nameAndStarsHeight});

  // A name 40 wide puts the first star at 78 + 40 + 5 = 123; the name is capped at 100, so the
  // stars start at 183 at the latest.
  const double starsX = nameLabel->frame().x() + nameLabel->frame().width() + 5;
  const auto names = starImageNames(comment.stars);
  for (size_t i = 0; i < starsArray.size(); ++i) {
    starsArray[i]->setHidden(false);
    starsArray[i]->setFrame({starsX + 11.0 * static_cast<double>(i), 15, 10, 10});
    starsArray[i]->setImage(kes::Image::imageNamed(names[i]));
  }

  timeLabel->setHidden(false);
  timeLabel->setText(comment.ctime);
  // The field grows to the left for a longer time text, up to the stars.
  const kes::Rect field = timeLabelFrame();
  const double room = field.maxX() - (starsX + 11.0 * static_cast<double>(starsArray.size()) + 5);
  // With stars from 123, room is 440 - (123 + 55 + 5) = 257, so a time text 130 wide fits and
  // starts at x = 310. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  const double width = std::clamp(std::ceil(cellFont().sizeWithText(comment.ctime).width), field.width(), std::max(room, field.width()));
  timeLabel->setFrame({field.maxX() - width, field.y(), width, field.height()});

  contentLabel->setHidden(false);
  contentLabel->setText(comment.content);
  const kes::Rect box = contentFrame();
  const double height = std::min(
      cellFont().sizeWithText(comment.content, {box.width(), box.height()}, kes::LineBreakMode::WordWrap).height,
      box.height());
  contentLabel->setFrame({box.x(), box.y(), box.width(), height});
  // The height is at most 34, so floor(34 / 14) allows two lines at most.
  contentLabel->setNumberOfLines(static_cast<int>(std::floor(height / kContentLineHeight)));
}

void CommentCell::resetCell() {
  iconImageView->setImageURL("");
  iconImageView->setHidden(true);
  nameLabel->setText("");
  nameLabel->setHidden(true);
  for (auto& star : starsArray) star->setHidden(true);
  timeLabel->setText("");
  timeLabel->setHidden(true);
  contentLabel->setText("");
  contentLabel->setHidden(true);
}

// Apart from init, this alone changes the separator; filling and resetting a row leave it as it
// was.
void CommentCell::setSpliteLineHidden(bool hidden) {
  spliteLineHidden = hidden;
  splitLineImgView->setHidden(hidden);
}
