/*
 * Loads a content folder into bundles of assets. The constructor evaluates project.lua, extends
 * the folder list with its includes, then has Import turn files into Data and Check go over the
 * result. Import makes one job per file, runs the importers on several threads and merges their
 * output afterwards on its own. origins_ remembers by address which file an asset came from, for
 * error messages.
 */
#include "pack/project.h"

#include <atomic>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/types/convert.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

namespace fs = std::filesystem;

struct Job {
  Source source;
  const Importer* importer;
  BundleContent* bundle;
  std::string failure;
};

// next++ hands out an index once, so no two threads share a job. The jthreads join when workers
// goes out of scope, so the jobs are done on return.
void RunInParallel(std::vector<Job>& jobs) {
  std::atomic<std::size_t> next = 0;
  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
    workers.emplace_back([&] {
      for (std::size_t index = next++; index < jobs.size(); index = next++) {
        try {
          jobs[index].importer->import(jobs[index].source);
        } catch (const std::exception& error) {
          // An exception leaving a thread would end the program, so its text waits here for Import
          // to throw.
          jobs[index].failure = error.what();
        }
      }
    });
  }
}

}  // namespace

Project::Project(const fs::path& contentFolder) : folders{contentFolder} {
  const fs::path file = contentFolder / "project.lua";
  settings = EvaluateLua(file, folders);
  for (const auto& included : ReadValue(settings["include"], std::vector<std::string>())) {
    folders.push_back((contentFolder / included).lexically_normal());
    if (!fs::is_directory(folders.back()))
      throw Error("{}: there is no folder '{}'", file.string(), included);
  }
  resources.name = "resources";
  Data& runtime = resources.assets[std::string(ProjectSettings::kAssetName)];
  runtime = Data::Table(
      {{"$type", "ProjectSettings"}, {"scenes", settings["scenes"]}, {"layers", settings["layers"]}});
  origins_[&runtime] = file;

  Import();
  Check(*this);
}

std::map<std::string, fs::path> Project::Files(std::string_view subfolder) const {
  std::map<std::string, fs::path> files;
  for (const fs::path& folder : folders) {
    const fs::path root = folder / subfolder;
    if (!fs::is_directory(root)) continue;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator();
         ++entry) {
      // A plain folder is walked into; one that an importer claims goes on to be listed whole, and
      // the walk stays out of it.
      if (entry->is_directory() && !Importer::For(entry->path())) continue;
      entry.disable_recursion_pending();
      // emplace keeps the first entry, and the content folder heads the list, so its file wins.
      files.emplace(entry->path().lexically_relative(root), entry->path());
    }
  }
  return files;
}

void Project::Import() {
  std::vector<Job> jobs;
  for (const bool builtIn : {true, false}) {
    for (const auto& [relative, file] : Files(builtIn ? "resources" : "bundles")) {
      const Importer* importer = Importer::For(file);
      if (!importer) throw Error("{}: no importer knows this kind of file", file.string());
      std::string name = relative.substr(0, relative.size() - importer->suffix.size());
      BundleContent* bundle = &resources;
      if (!builtIn) {
        // "wolf/run/fast.video.lua" goes to bundle "wolf" as asset "fast"; "intro.video.lua",
        // directly in bundles, gives "intro" for both.
        const std::string bundleName = name.substr(0, name.find('/'));
        // Nodes of a std::map do not move, so the pointers in earlier jobs stay valid as bundles
        // are added.
        bundle = &bundles[bundleName];
        bundle->name = bundleName;
        name.erase(0, name.rfind('/') + 1);
      }
      jobs.push_back({{file, name, folders}, importer, bundle});
    }
  }

  AllTypes();  // Describes every class before the threads look any up.
  RunInParallel(jobs);
  // Merging in job order keeps the choice of which mistake is reported independent of thread
  // timing.
  for (Job& job : jobs) {
    const std::string file = job.source.file;
    if (!job.failure.empty()) throw Error("{}: {}", file, job.failure);
    for (auto& [name, data] : job.source.emitted) {
      const auto [entry, isNew] = job.bundle->assets.emplace(name, std::move(data));
      if (!isNew) throw Error("{}: '{}' is also made by {}", file, name, origins_[&entry->second].string());
      origins_[&entry->second] = file;
    }
  }
}

}  // namespace wolf::pack
