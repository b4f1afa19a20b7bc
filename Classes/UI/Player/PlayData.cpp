/*
 * Wraps a movie or an advert behind one untyped pointer and hands it back by its type number. The
 * casts are unchecked, so type and data must be set to match.
 */
#include "Classes/UI/Player/PlayData.h"

#include "Classes/UI/Player/AdMaterialPlayInfo.h"

std::shared_ptr<PlayData> PlayData::playDataWithType(int type, std::shared_ptr<void> data) {
  auto item = std::make_shared<PlayData>();
  item->type = type;
  item->data = std::move(data);
  return item;
}

std::shared_ptr<PlayMovieData> PlayData::playMovieData() const {
  if (type != PlayDataMovie) return nullptr;
  return std::static_pointer_cast<PlayMovieData>(data);
}

std::shared_ptr<PlayAdvtData> PlayData::playAdvtData() const {
  if (type != PlayDataAdvt) return nullptr;
  return std::static_pointer_cast<PlayAdvtData>(data);
}

std::optional<std::string> PlayData::srcDataURI() const {
  if (auto movie = playMovieData()) return movie->movieSrcPath;
  // An advert without material has no file and falls through to nullopt.
  if (auto advt = playAdvtData(); advt && advt->material) return advt->material->savingPath;
  return std::nullopt;
}
