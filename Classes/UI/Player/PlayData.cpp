#include "Classes/UI/Player/PlayData.h"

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

std::optional<std::string> PlayData::srcDataURI() const {
  if (auto movie = playMovieData()) return movie->movieSrcPath;
  return std::nullopt;
}
