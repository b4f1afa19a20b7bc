/*
 * Builds the advert item and derives its kind from the end of the cached file's name.
 */
#include "Classes/UI/Player/PlayAdvtData.h"

#include "Classes/UI/Player/AdMaterialPlayInfo.h"

namespace {

bool endsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  // The length is compared first because the unsigned subtraction would wrap for a path shorter
  // than the tail, such as "p4" against "mp4".
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int PlayAdvtData::advtTypeOfPath(const std::string& path) {
  if (endsWith(path, "mp4")) return PlayAdvtVideo;
  if (endsWith(path, "png") || endsWith(path, "jpg") || endsWith(path, "gif")) return PlayAdvtPicture;
  return PlayAdvtUnknown;
}

std::shared_ptr<PlayAdvtData> PlayAdvtData::playAdvtDataWithMaterial(std::shared_ptr<AdMaterialPlayInfo> material,
                                                                     std::shared_ptr<ADPublishEntityWrapper> adEntity,
                                                                     double duration) {
  auto data = std::make_shared<PlayAdvtData>();
  // The kind must be read before the next line moves material away and leaves the parameter null.
  data->advtType = material ? advtTypeOfPath(material->savingPath) : PlayAdvtUnknown;
  data->material = std::move(material);
  data->adEntity = std::move(adEntity);
  data->duration = duration;
  return data;
}
