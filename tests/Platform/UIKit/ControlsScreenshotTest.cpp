// A sample screen with every control, rendered headless to PNG files under
// the build folder (controls.png, controls-alert.png) for a person to look
// at, and checked by pixels at chosen points.
#include <cmath>
#include <filesystem>

#include "ControlsTestSupport.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/BadgeView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/CyclingLabel.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ProgressHUD.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/Slider.h"
#include "Platform/UIKit/Switch.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextField.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// Used both to paint the button and to check its pixels, so the two cannot drift apart.
const Color kButtonBlue = Color::rgb255(30, 90, 200);
const Color kPageColors[] = {Color::redColor(), Color::greenColor(), Color::blueColor()};

// Makes a small button face that stretches to a larger size. With caps of 10 in a 21 pixel square,
// one middle column and row stretch: at 160 wide the middle covers 140. The corners, of radius 6,
// lie inside the caps and keep their shape.
Image roundedFace(const Color& fill) {
  Image image = Image::blank(21, 21);
  {
    // The inner scope ends the canvas before the image is used.
    Canvas canvas(image);
    canvas.fillRoundedRect(Rect(0, 0, 21, 21), 6, fill);
  }
  return image.stretchableImageWithLeftCapWidth(10, 10);
}

// Serves as both data source and delegate of the table, with ten fixed rows.
struct SampleRows : TableViewDataSource, TableViewDelegate {
  int tableViewNumberOfRowsInSection(TableView&, int) override { return 10; }
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    // A reused cell still carries another row's words, so both labels are set again below whether
    // the cell is new or not. Row 0 reads 1 and 12, row 1 reads 2 and 13.
    auto cell = table.dequeueReusableCellWithIdentifier("DisplayCellID");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "DisplayCellID");
    cell->textLabel().setText("  影片 " + std::to_string(p.row + 1));
    cell->detailTextLabel()->setText("共 " + std::to_string(12 + p.row) + " 部");
    return cell;
  }
};

// Compares red, green and blue one by one and ignores alpha. The default tolerance is about 15
// steps of 255, room for rounding and light shading but not for a different colour.
bool near(const Color& a, const Color& b, double tolerance = 0.06) {
  return std::fabs(a.red - b.red) <= tolerance && std::fabs(a.green - b.green) <= tolerance &&
         std::fabs(a.blue - b.blue) <= tolerance;
}

class ControlsScreenshotTest : public testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The resource folder is a process-wide setting, so the old value is kept here and put back in
    // TearDown; otherwise later tests would look in the empty folder.
    resourcesBefore = AppFolders::resources();
    const fs::path empty = fs::path(KES_BINARY_DIR) / "controls-test-resources" / "none";
    fs::create_directories(empty);
    AppFolders::setResources(empty.string());   // the panel's fallback look, whatever the package holds
    buildScreen();
  }
  void TearDown() override {
    AppFolders::setResources(resourcesBefore);
    ControlsTest::TearDown();
  }

  // Puts a view on the screen and hands back the same pointer with its concrete type, so it can be
  // created, added and kept in one line.
  template <typename T>
  std::shared_ptr<T> add(std::shared_ptr<T> view) {
    screen().addSubview(view);
    return view;
  }

  // Builds the screen that both tests photograph. They read pixels at fixed points, so moving or
  // resizing a control here means moving its points there too.
  void buildScreen() {
    screen().setBackgroundColor(Color::colorWithWhite(0.8, 1));
    auto title = add(std::make_shared<Label>(Rect(20, 10, 500, 34)));
    title->setText("控件一览 Controls");
    title->setFont(Font::boldSystemFontOfSize(22));
    title->setBackgroundColor(Color::clearColor());
    title->setShadowColor(Color::whiteColor());
    title->setShadowOffset(Size(0, 1));

    button = add(std::make_shared<Button>(Rect(20, 60, 160, 44)));
    button->setBackgroundImage(roundedFace(kButtonBlue), ControlStateNormal);
    button->setTitle("按钮", ControlStateNormal);
    auto selected = add(std::make_shared<Button>(Rect(200, 60, 160, 44)));
    selected->setBackgroundImage(roundedFace(Color::grayColor()), ControlStateNormal);
    selected->setBackgroundImage(roundedFace(Color::orangeColor()), ControlStateSelected);
    selected->setTitle("未选", ControlStateNormal);
    selected->setTitle("已选中", ControlStateSelected);
    selected->setSelected(true);

    // The 80 by 40 picture fits the 80 by 60 view at full width and is 40 high, which leaves 10
    // above and below: green from y 70 to 110, white outside it.
    image = add(std::make_shared<ImageView>(Rect(380, 60, 80, 60)));
    image->setImage(Image::blank(80, 40, Color::greenColor()));
    image->setContentMode(ViewContentMode::ScaleAspectFit);
    image->setBackgroundColor(Color::whiteColor());

    badge = add(std::make_shared<BadgeView>("12", Color::whiteColor(), Color::redColor(), Color::whiteColor(), 1.0, false));
    // The badge has sized itself to its text; only its place is changed.
    badge->setFrame(Rect(Point(475, 62), badge->frame().size));

    sw = add(std::make_shared<Switch>(Rect(540, 68, 0, 0)));
    sw->setOn(true);
    slider = add(std::make_shared<Slider>(Rect(640, 70, 223, 23)));
    // Two fifths of 223 is about 89, so the filled part ends near x 729; the test samples at 650
    // and 850, well to either side.
    slider->setValue(0.4);
    auto spinner = add(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray));
    spinner->setCenter(Point(910, 81));
    spinner->startAnimating();

    field = add(std::make_shared<TextField>(Rect(20, 130, 250, 31)));
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setFont(Font::fontWithName("HelveticaNeue", 14));
    field->setText("输入的文字");
    auto bar = add(std::make_shared<SearchBar>(Rect(300, 124, 300, 44)));
    bar->setPlaceholder("输入片名、主演或导演");
    cycling = add(std::make_shared<CyclingLabel>(Rect(640, 128, 200, 36)));
    cycling->setBackgroundColor(Color::colorWithWhite(0.9333, 1));
    cycling->setFont(Font::fontWithName("HelveticaNeue", 16));
    cycling->setTextAlignment(TextAlignment::Center);
    cycling->setTextColor(Color::colorWithWhite(1.0 / 3, 1));
    cycling->layer().setCornerRadius(3);
    cycling->setText("热门搜索", true);

    scroll = add(std::make_shared<ScrollView>(Rect(20, 200, 300, 200)));
    // Three pages of 300 side by side. The offset of 300 below brings the second, green one into
    // view.
    scroll->setContentSize(Size(900, 200));
    scroll->setPagingEnabled(true);
    for (int i = 0; i < 3; ++i) {
      auto page = std::make_shared<View>(Rect(300.0 * i, 0, 300, 200));
      page->setBackgroundColor(kPageColors[i]);
      scroll->addSubview(page);
    }
    scroll->setContentOffset(Point(300, 0));

    // Kept in the fixture, so the object that answers for the table lives on after the set-up.
    rows = std::make_shared<SampleRows>();
    table = add(std::make_shared<TableView>(Rect(350, 200, 300, 250)));
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->setRowHeight(50);
    // Lays the table out first, so its rows are in place when one is selected.
    screen().layoutIfNeeded();
    // Section 0, row 1. With rows of 50 from y 200 it covers 250 to 300, so the test finds it at y
    // 280 and an unselected row at 230.
    table->selectRowAtIndexPath({0, 1}, false, TableViewScrollPosition::None);

    hud = add(std::make_shared<ProgressHUD>(Rect(700, 200, 223, 123)));
    hud->setMode(ProgressHUDMode::TextOnly);
    hud->setMargin(12);
    hud->setLabelFont(Font::systemFontOfSize(16));
    hud->setLabelText("下载任务添加失败，\n还需要0.0M空间");
    hud->show(true);
    auto spinnerHud = add(std::make_shared<ProgressHUD>(Rect(700, 340, 170, 120)));
    spinnerHud->setLabelText("正在缓冲...");
    spinnerHud->show(false);
    advance(1.0);   // fades and transitions done
  }

  // Renders the window, saves the picture and returns it for pixel checks. A failed write fails
  // the test but does not stop it, so the checks still run.
  Image shoot(const std::string& name) {
    Image shot = window->renderScreen();
    const fs::path dir = fs::path(KES_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    EXPECT_TRUE(shot.writePng((dir / name).string()));
    return shot;
  }

  std::string resourcesBefore;
  std::shared_ptr<Button> button;
  std::shared_ptr<ImageView> image;
  std::shared_ptr<BadgeView> badge;
  std::shared_ptr<Switch> sw;
  std::shared_ptr<Slider> slider;
  std::shared_ptr<TextField> field;
  std::shared_ptr<CyclingLabel> cycling;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<SampleRows> rows;
  std::shared_ptr<TableView> table;
  std::shared_ptr<ProgressHUD> hud;
};

TEST_F(ControlsScreenshotTest, EveryControlDrawsWhereItStands) {
  const Image shot = shoot("controls.png");
  // A hard stop: the coordinates below are screen points and match pixels only if the shot is 1024
  // wide.
  ASSERT_EQ(shot.pixelWidth(), 1024);
  // Ten in from the button's left edge at half its height, clear of the title.
  EXPECT_TRUE(near(shot.pixelAt(30, 82), kButtonBlue));
  // Orange, not gray, shows that the selected background is in use.
  EXPECT_TRUE(near(shot.pixelAt(210, 82), Color::orangeColor()));
  // Aspect fit: the 2:1 picture fills the width and leaves white above and below.
  EXPECT_TRUE(near(shot.pixelAt(420, 90), Color::greenColor()));
  EXPECT_TRUE(near(shot.pixelAt(420, 63), Color::whiteColor()));
  // The badge: red inside a white ring, sized to its text.
  const Rect b = badge->frame();
  // Short text must not make the badge narrower than it is high.
  EXPECT_GE(b.width(), b.height());
  // Five in from the edge is the red body, two in is the ring. Curved edges blend with their
  // neighbours, hence the wider tolerance.
  EXPECT_TRUE(near(shot.pixelAt(int(b.x() + 5), int(b.midY())), Color::redColor(), 0.15));
  EXPECT_TRUE(near(shot.pixelAt(int(b.x() + 2), int(b.midY())), Color::whiteColor(), 0.15));
  EXPECT_TRUE(near(shot.pixelAt(548, 81), Color::rgb255(0, 127, 234)));   // the switch is on
  EXPECT_TRUE(near(shot.pixelAt(650, 81), Color::rgb255(40, 120, 230)));  // slider: filled part
  EXPECT_TRUE(near(shot.pixelAt(850, 81), Color::colorWithWhite(0.85, 1)));  // and the rest
  EXPECT_TRUE(near(shot.pixelAt(262, 140), Color::whiteColor()));         // the text field
  EXPECT_TRUE(near(shot.pixelAt(170, 300), Color::greenColor()));         // the second page scrolled in
  EXPECT_TRUE(near(shot.pixelAt(640, 280), Color::rgb255(5, 140, 245)));  // the selected row
  EXPECT_TRUE(near(shot.pixelAt(640, 230), Color::whiteColor()));
  EXPECT_TRUE(near(shot.pixelAt(705, 210), Color(0.16, 0.16, 0.16), 0.06));  // the panel's dark box
  EXPECT_EQ(cycling->text(), "热门搜索");

  // Text shows: some dark pixels where the title and the table's first row stand.
  auto hasInk = [&](const Rect& r) {
    for (int y = int(r.minY()); y < int(r.maxY()); ++y)
      for (int x = int(r.minX()); x < int(r.maxX()); ++x)
        if (shot.pixelAt(x, y).red < 0.3) return true;
    return false;
  };
  EXPECT_TRUE(hasInk(Rect(20, 10, 200, 34)));
  // Ends at y 230, well above the selected row, whose blue would count as ink.
  EXPECT_TRUE(hasInk(Rect(360, 200, 120, 30)));
  // White text on the panel.
  int whiteRows = 0;
  // Counts pixel rows that hold some near-white. The x range is the panel less its margin of 12:
  // 700 + 12 to 923 - 12. One line of 16 point text would fill about 16 rows, so more than 20
  // needs both lines.
  for (int y = 230; y < 295; ++y) {
    bool white = false;
    for (int x = 712; x < 911 && !white; ++x) white = shot.pixelAt(x, y).red > 0.8;
    whiteRows += white;
  }
  EXPECT_GT(whiteRows, 20);   // two lines of it
}

TEST_F(ControlsScreenshotTest, AShownAlertDimsTheScreenAndTakesTheTap) {
  struct Answer : AlertViewDelegate {
    // Stays -1 until the alert reports a button, so no answer differs from button 0.
    int index = -1;
    void alertViewClickedButtonAtIndex(AlertView&, int i) override { index = i; }
  };
  auto answer = std::make_shared<Answer>();
  auto alert = std::make_shared<AlertView>("", "网络不可用，请检查网络连接或观看下载影片", answer, "取消",
                                           std::vector<std::string>{"离线观看"});
  alert->show();
  // Taken straight after show(), with no advance of the clock between, so the alert must already
  // be drawn.
  const Image shot = shoot("controls-alert.png");
  const Color dimmed = shot.pixelAt(30, 82);
  // The same point is plain button blue without the alert. That blue is 200 / 255, about 0.78, so
  // it must fall below 0.58 to count as dimmed.
  EXPECT_LT(dimmed.blue, kButtonBlue.blue - 0.2);
  const Rect box = alert->frame();
  // The box is centred on the 1024 by 768 screen, give or take a pixel.
  EXPECT_NEAR(box.midX(), 512, 1);
  EXPECT_NEAR(box.midY(), 384, 1);
  EXPECT_TRUE(near(shot.pixelAt(int(box.x() + 8), int(box.y() + 8)), Color::rgb255(22, 38, 82) , 0.12));

  const auto other = alert->buttonAtIndex(1);
  // The button's bounds are in its own coordinates, while tap() takes screen points, so they are
  // converted before the centre is used.
  tap(other->convertRectToView(other->bounds(), &screen()).center());
  EXPECT_EQ(answer->index, 1);
  EXPECT_FALSE(alert->isVisible());
  // The button is back at full colour, so the dimming went away with the alert.
  EXPECT_TRUE(near(window->renderScreen().pixelAt(30, 82), kButtonBlue));
}

}  // namespace
}  // namespace kes
