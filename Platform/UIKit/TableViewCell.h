// One row of a table view. Its content view fills it; the text label (and,
// for the subtitle style, the detail label) are made on first use and live
// in the content view. When selected or highlighted the cell shows its
// selected background view (a blue or grey fill by default) and highlights
// its labels, unless its selection style is none. A cell taken back from
// the table's reuse pool is told prepareForReuse() first. Main thread only;
// the table owns the cells it shows and those waiting for reuse.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

namespace kes {

enum class TableViewCellStyle { Default = 0, Subtitle = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2 };

class TableViewCell : public View {
 public:
  TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier);

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  View& contentView() { return *contentView_; }
  Label& textLabel();
  // Null for the default style.
  Label* detailTextLabel();

  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Null until set: the selection style's plain fill is drawn instead.
  const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // Resets selection and highlight; subclasses clear their own state too.
  virtual void prepareForReuse();

  void layoutSubviews() override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  friend class TableView;
  void setSeparator(bool shown, const Color& color);
  bool showsSelection() const;
  void refreshSelection();

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
  bool selected_ = false;
  bool highlighted_ = false;
  bool separator_ = false;
  Color separatorColor_;
};

}  // namespace kes
