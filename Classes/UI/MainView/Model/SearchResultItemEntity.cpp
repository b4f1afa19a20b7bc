#include "Classes/UI/MainView/Model/SearchResultItemEntity.h"

KES_REGISTER_ENTITY(SearchResultItemEntity);

void SearchResultItemEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("mtype", mtype);
  v.text("cname", cname);
  v.text("ename", ename);
  v.array("oname", oname);
  v.text("picture", picture);
  v.text("year", year);
  v.text("karma", karma);
  v.array("director", director);
  v.array("lactor", lactor);
  v.array("compere", compere);
  v.text("country", country);
  v.text("vinf", vinf);
  v.text("plots", plots);
  v.text("poster", poster);
  v.text("voteNum", voteNum, "votenum");
  v.array("cates", cates);
  v.text("rtime", rtime);
  v.text("program_type", program_type);
  v.text("totalplaynum", totalplaynum);
}
