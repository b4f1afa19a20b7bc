// Small shared helpers of the screens: the screen rectangles, text helpers
// for the cards and the detail page, the old URL builders, picture helpers
// (centre crop, snapshots) and a few ready-made views (wait veil, no-result
// view, text split over two labels, the network time-out alert). Text
// helpers count characters (code points), never UTF-8 bytes. Picture, font
// and view helpers are main-thread only; the views made are the caller's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class CommonApi {
 public:
  // Screen rectangles.
  static kes::Rect horizontalScreenRect();   // 0, 0, 1024, 768
  static kes::Rect verticalScreenRect();     // 0, 0, 768, 1024
  static kes::Rect screenRect(int kind);     // horizontal for 0 and 1, else zero
  static kes::Rect getScrollViewBound();
  static kes::Rect getScrollViewRect();
  static kes::Rect getPageControlRect();
  static kes::Rect getSRScrollViewRect();
  static kes::Rect getSRPageControlRect();
  static void printFrame(const kes::Rect& frame);

  // Texts of two parts joined by "|": part 0 before the bar, part 1 after it,
  // both trimmed; without a bar part 0 is "" and part 1 the whole text.
  // Any other part gives nullopt.
  static std::optional<std::string> getScoreOrSet(const std::string& text, int Param);
  // The sides around the first separator, exchanged: "after  |  before";
  // nullopt when the separator is absent.
  static std::optional<std::string> String(const std::string& text, const std::string& RevertFrom);
  // The same with "after | before"; the text itself when the separator is absent.
  static std::string SwapContentByLetter(const std::string& text, const std::string& Letter);

  // The old URL builders, after the JSON front end's base address (a server
  // setting); the real requests go through the request framework.
  static std::optional<std::string> getUrlPageNumString(const std::string& url);
  static int getUrlPageNum(const std::string& url);
  static std::optional<std::string> getUrl(const std::string& url, const std::string& ModifyField, int ToValue);
  static std::optional<std::string> getUrlPageX(const std::string& url, int X);
  static std::optional<std::string> getUrlPageX(const std::string& url, int X, bool NeedEncodingToUTF8);
  static std::optional<std::string> getUrl(const std::string& url, int PageX, int PageSizeY, bool Encoding);
  static std::vector<std::string> getUrlPageXToY(const std::string& url, int X, int Y, bool NeedEncodingToUTF8);
  static std::optional<std::string> getUrlType(const std::string& url, const std::string& KeyWord);
  static std::optional<std::string> getUrlByChannel(const std::string& channel, int ByPageNum);
  static std::string getListPageTVTypeUrl(const std::string& type, const std::string& Order, const std::string& Page,
                                          const std::string& Cage, const std::string& Region,
                                          const std::string& Rdate, const std::string& Karma,
                                          const std::string& PageSize, const std::string& Clarity,
                                          const std::string& Hotrank, const std::string& Udata);
  static std::string getListPageSportTypeUrl(const std::string& videoType);
  static std::string getMediaInfo(const std::string& mediaId);
  static std::string getMediaScreenShotUrlByVer(const std::string& ver, const std::string& ByPage,
                                                const std::string& ByPageSize, const std::string& ByPicType,
                                                const std::string& ByMid);
  static std::string getMediaDiscussUrlByVer(const std::string& ver, const std::string& ByVoteType,
                                             const std::string& ByMid, const std::string& ByPage,
                                             const std::string& ByPageSize);
  static std::string getSelectiveChannelUrl();

  // Episode and detail texts.
  static std::string getNum(const std::string& text);   // "第123集" → "123", "第1-3集" → "1-3"
  static bool isNum(const std::string& character);
  static std::optional<std::string> getUInfoNum(const std::string& text);
  static std::string StringProtect(const kes::Json& object);
  static std::optional<kes::Json> ArrayProtect(const kes::Json& object);
  static kes::Json NSStringArray(const kes::Json& array, int ObjectAt);
  static std::string SpellArrayString(const std::vector<std::string>& texts);
  static std::string SpellOtherName(const std::vector<std::string>& texts);
  static std::string SpellDirector(const std::vector<std::string>& texts);
  static std::string SpellCompere(const std::vector<std::string>& texts);
  static std::string SpellActor(const std::vector<std::string>& texts);
  static std::string SpellType(const std::vector<std::string>& texts);
  static std::string SpellRelData(const std::string& date);
  // Moves the last n characters of A to the front of B (when A has n).
  static void strATailReplenishToStrBHead(int n, std::string& StrA, std::string& StrB);
  // Moves the first n characters of B to the end of A (when B has n).
  static void strATailReplenishFromStrBHead(int n, std::string& StrA, std::string& StrB);

  // Text measuring.
  static int getFontHeightBySystemFont(int size);
  static int getFontSizeByFont(const kes::Font& font);
  static int evaluateLaterNumInRect(kes::Size rect, kes::Size fontSize);
  static int probeToSplitString(const std::string& text, int evalueLaterNum, int exactlyHeight, int probeHeight,
                                const kes::Font& Font);
  // Lays the text out at width 456 within the rectangle's height. When it
  // fits, ToL1 holds all of it and ToL2 is null; otherwise ToL1 holds the
  // longest start that fits in the height cut down to whole lines and ToL2
  // the rest (both at the rectangle's origin; the caller places ToL2).
  static void splitStringToTwoLabel(const std::string& text, const kes::Rect& limitRect,
                                    std::shared_ptr<kes::Label>& ToL1, std::shared_ptr<kes::Label>& ToL2,
                                    const kes::Font& Font);

  // Views.
  // A 1024 x 768 grey veil with a grey spinner and "加载中..", spinning.
  static std::shared_ptr<kes::View> createWaitView();
  // A view of the frame and colour with a 50 x 50 grey spinner at its centre, spinning.
  static std::shared_ptr<kes::View> createWaitView(const kes::Rect& rect, const kes::Color& ByBackGroundColor);
  // A view of getScrollViewRect() with the package picture "noresult" centred in it.
  static std::shared_ptr<kes::View> createNoResultView();
  // Shows the untitled network time-out alert with its one button; the
  // window holds it while it shows.
  static std::shared_ptr<kes::AlertView> showNetFailedAlert();

  // Pictures.
  // The centre of the picture in exactly width × height; null when the
  // picture is smaller than that in either direction (it is never enlarged).
  static kes::Image GetImageCenterPart(const kes::Image& image, int Width, int Height);
  // A snapshot of the view (its bounds' size) less the given margins.
  static kes::Image imageWithView(const kes::View& view, int LeftOffset, int TopOffset, int RightOffset,
                                  int BtmOffset);
  static kes::Image makePlaceHoldImage(int width, int Height);
  static kes::Image makePageControActivityImage(const std::string& text, int Width, int Height);
  static kes::Image TranslateImage(const kes::Image& image, int ToGivenHeight);
  static kes::Rect GetCenterRect(const kes::Rect& rect, kes::Size innerSize);

  // Developer routines: log the helpers' results on fixed samples.
  static void testGetNum();
  static void testStrReplenish();
  static void testFontHeightBySystemFont();
  static void testFontHeightByFont();
  // Splits a sample plot text into two labels and adds them to the view side by side.
  static void testSplitStringToTwoLabel(kes::View& view);
};
