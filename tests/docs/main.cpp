// docs_links ROOT: checks every relative link of ROOT/README.md and
// ROOT/docs/**/*.md. Prints each broken link as "file:line: target: why" and
// ends with 1 when there is one, or when there are no documents to check.
#include <cstdio>

#include "link_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: docs_links ROOT\n");
    return 2;
  }
  const std::filesystem::path root = std::filesystem::weakly_canonical(argv[1]);
  const auto documents = docs::projectDocuments(root);
  if (documents.empty()) {
    std::fprintf(stderr, "docs_links: no README.md and no docs/*.md under %s\n", root.string().c_str());
    return 1;
  }
  const auto problems = docs::checkDocuments(root, documents);
  for (const auto& p : problems)
    std::printf("%s:%d: %s\n", p.file.lexically_relative(root).generic_string().c_str(), p.line, p.message.c_str());
  if (!problems.empty()) {
    std::printf("docs_links: %zu broken link(s) in %zu documents\n", problems.size(), documents.size());
    return 1;
  }
  std::printf("docs_links: every link of %zu documents leads somewhere\n", documents.size());
  return 0;
}
