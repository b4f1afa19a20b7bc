#include "Classes/UI/MediaPage/PoltSummaryViewController.h"

#include "Classes/UI/MediaPage/MediaPageEntity.h"

std::string PoltSummaryViewController::screenTitle() const { return mediaEntity ? mediaEntity->name : ""; }
