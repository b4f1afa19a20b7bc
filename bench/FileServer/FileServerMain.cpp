// The loopback file server alone, for the side-by-side runs of bench/FileServer/run:
//   FileServerBench ROOT THREADS   prints the port it listens on, then serves
//                                  until its standard input closes.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Platform/Net/HttpFileServer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ROOT THREADS\n", argv[0]);
    return 2;
  }
  kes::HttpFileServer server;
  server.setPort(0);
  server.setWorkerThreads(std::atoi(argv[2]));
  server.setDocumentRoot(argv[1]);
  std::string error;
  if (!server.start(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%d\n", server.listeningPort());
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  server.stop();
  return 0;
}
