/*
 * Builds the program's standard alerts from a type number: initWithType picks a maker, and each
 * maker fixes the texts and buttons and passes the delegate on. The alerts are returned without
 * being shown, and acting on the pressed button is left to the delegate.
 */
#include "Classes/Common/KesAlertView.h"

namespace {
// Valid types run from 0 to 7. A new type needs this count raised as well as a case in the switch.
constexpr unsigned kAlertTypeCount = 8;
// An empty title and no title are different values to the base class: one is a string of length 0,
// the other is absent.
const std::optional<std::string> kEmptyTitle = std::string();
const std::optional<std::string> kNoTitle = std::nullopt;
}  // namespace

// Everything but the type goes to the base alert; the type is kept so that an alert can be told
// from the others.
KesAlertView::KesAlertView(unsigned type, std::optional<std::string> title, const std::string& message,
                           Delegate delegate, std::optional<std::string> cancelButtonTitle,
                           const std::vector<std::string>& otherButtonTitles)
    : kes::AlertView(std::move(title), message, std::move(delegate), std::move(cancelButtonTitle),
                     otherButtonTitles),
      alertType_(type) {}

std::shared_ptr<KesAlertView> KesAlertView::initWithType(unsigned type, Delegate alertViewDelegate,
                                                         const kes::Json& subInfo) {
  // Type 8 and above give null, so the caller must check the result. This test also lets the
  // default branch below stand for type 7 alone.
  if (type >= kAlertTypeCount) return nullptr;
  switch (type) {
    case 0: return initWithType_BootWithoutNetWork(alertViewDelegate);
    case 1: return initWithType_PlayFailed(alertViewDelegate);
    case 2: return initWithType_FileClearedByiOS(alertViewDelegate);
    case 3: return initWithType_ClearPlayHistory(alertViewDelegate);
    case 4: return initWithType_NewVersionAvilable(alertViewDelegate, subInfo);
    case 5: return initWithType_NetWorkUnReachable(alertViewDelegate);
    case 6: return initWithType_MarkNormal(alertViewDelegate, subInfo);
    default: return initWithType_MarkBreakBeta(alertViewDelegate, subInfo);
  }
}

std::shared_ptr<KesAlertView> KesAlertView::initWithType_BootWithoutNetWork(Delegate delegate) {
  return std::make_shared<KesAlertView>(0, kEmptyTitle, "网络不可用，请检查网络连接或观看下载影片", delegate, "取消",
                                        std::vector<std::string>{"离线观看"});
}

std::shared_ptr<KesAlertView> KesAlertView::initWithType_PlayFailed(Delegate delegate) {
  return std::make_shared<KesAlertView>(1, kEmptyTitle, "视频播放失败，先看看其他的吧", delegate, "确定",
                                        std::vector<std::string>{});
}

std::shared_ptr<KesAlertView> KesAlertView::initWithType_FileClearedByiOS(Delegate delegate) {
  return std::make_shared<KesAlertView>(2, kEmptyTitle, "该影片已被iOS系统自动删除", delegate, "确定",
                                        std::vector<std::string>{});
}

// Nothing is cleared here: the alert only asks, and the delegate does the work if "清空" is pressed.
std::shared_ptr<KesAlertView> KesAlertView::initWithType_ClearPlayHistory(Delegate delegate) {
  return std::make_shared<KesAlertView>(3, kEmptyTitle, "您确定要清空观看历史么？", delegate, "取消",
                                        std::vector<std::string>{"清空"});
}

std::shared_ptr<KesAlertView> KesAlertView::initWithType_NewVersionAvilable(Delegate delegate,
                                                                            const kes::Json& subInfo) {
  // The version comes from the update server: it is placed as plain text,
  // never read as a format.
  const std::string version = subInfo.is_string() ? subInfo.get<std::string>() : std::string();
  // With "3.2" the message reads "检测到新版本3.2,是否升级？". When subInfo is not a string the version is
  // empty and the sentence simply lacks it.
  return std::make_shared<KesAlertView>(4, kEmptyTitle, "检测到新版本" + version + ",是否升级？", delegate, "取消",
                                        std::vector<std::string>{"立即更新"});
}

std::shared_ptr<KesAlertView> KesAlertView::initWithType_NetWorkUnReachable(Delegate delegate) {
  return std::make_shared<KesAlertView>(5, kEmptyTitle, "网络连接不可用，请检查后重试", delegate, "确定",
                                        std::vector<std::string>{});
}

// Offers three buttons, the cancel button and two others, so a delegate has to tell more than yes
// from no. The extra information is accepted to match the dispatcher's call but not used.
std::shared_ptr<KesAlertView> KesAlertView::initWithType_MarkNormal(Delegate delegate, const kes::Json&) {
  return std::make_shared<KesAlertView>(6, kNoTitle, "如果您喜欢岚舟，去AppStore给一个好评吧!", delegate, "取消",
                                        std::vector<std::string>{"给好评", "不再提示"});
}

// Unlike the other makers, this one gives its alert a title with text.
std::shared_ptr<KesAlertView> KesAlertView::initWithType_MarkBreakBeta(Delegate delegate, const kes::Json&) {
  return std::make_shared<KesAlertView>(7, std::string("给岚舟提意见"), "您觉得岚舟怎么样，提个意见吧！", delegate,
                                        "以后再说", std::vector<std::string>{"提意见"});
}
