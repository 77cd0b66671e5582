#pragma once
// The atlas catalogue as read at start-up: categories four levels deep, each
// with its atlases and its sub-categories, held as entries numbered in the
// order they were added. Readers that only need atlas facts (the index, the
// tool, the settings) read it without any widget; the tree shows it.

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace quillmoor {

struct CatalogueCategory {
  std::string id;
  std::string name;
  int level = 1;        // 1 for a top category
  int parent = -1;      // entry of the parent category; -1 for a top one
  std::vector<int> atlases;        // entries, in the order the database gives them
  std::vector<int> subCategories;  // entries
};

struct CatalogueAtlas {
  std::string id;
  std::string code;   // as the database has it, without any mark
  std::string title;
  std::string file;   // the recorded or the sheet's path; empty when neither gives one
  int category = -1;  // entry of its category
  int level = 1;      // the level of that category

  bool hasRecordedFile() const { return !file.empty(); }
  // Asks the file system each time: a file may come or go while the program runs.
  bool isFilePresent() const;
};

class Catalogue {
 public:
  static constexpr int kNoEntry = -1;

  // Every entry in tree order: each category followed by its atlases, then
  // by its sub-categories with everything under them.
  const std::vector<int>& treeOrder() const { return treeOrder_; }
  int entryCount() const { return static_cast<int>(entries_.size()); }

  // Null when the entry is of the other kind or does not exist.
  const CatalogueCategory* category(int entry) const;
  const CatalogueAtlas* atlas(int entry) const;
  // The category an entry lies in; kNoEntry for a top category.
  int parentOf(int entry) const;
  // How deep an entry lies: 1 for a top category, one below its category for an atlas.
  int depthOf(int entry) const;

  // An atlas id may stand under several categories: all its entries, in the
  // order they were added (tree order for a loaded catalogue).
  std::vector<int> entriesOfAtlas(const std::string& atlasId) const;
  // The names of the categories above an atlas entry, the top one first.
  std::vector<std::string> categoryPath(int atlasEntry) const;
  int atlasCount() const { return atlasCount_; }

  // Adds a category as the last child of `parent` (kNoEntry for a top one).
  // Tree order holds when categories are added parent first, depth first.
  int addCategory(int parent, std::string id, std::string name);
  // Adds an atlas after the other atlases of `category`; kNoEntry when
  // `category` is not a category.
  int addAtlas(int category, CatalogueAtlas atlas);
  // A file was recorded for an atlas: every entry of that atlas names it.
  // Returns those entries.
  std::vector<int> recordFile(const std::string& atlasId, const std::string& path);

  // What the load could not read: the catalogue database (the catalogue is
  // then empty), or a path sheet that is there but cannot be used (no atlas
  // then has a path from it), with the reason, as every place tells it.
  bool databaseUnreadable = false;
  bool pathSheetUnreadable = false;
  std::string pathSheetReason;  // empty unless pathSheetUnreadable

 private:
  using Entry = std::variant<CatalogueCategory, CatalogueAtlas>;

  int add(Entry entry);
  void placeInTreeOrder(int entry, int after);

  std::vector<Entry> entries_;
  std::vector<int> treeOrder_;
  std::unordered_map<std::string, std::vector<int>> entriesOfAtlasId_;
  int atlasCount_ = 0;
};

}  // namespace quillmoor
