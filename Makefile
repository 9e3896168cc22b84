# The everyday commands. CMake does the work; see CMakePresets.json.
JOBS ?= $(shell nproc)
SOURCES = $(shell find src tools tests bench -name '*.cpp' -o -name '*.h')

# $(call compile,preset,target)
compile = { test -f build/$(1)/build.ninja || cmake --preset $(1); } && cmake --build build/$(1) -j $(JOBS) --target $(2)

.PHONY: build run gallery test bench sanitize lint format format-check packages api clean

build: packages
	$(call compile,release,game)

run: build
	build/release/wolfpack

gallery: packages
	$(call compile,release,game packed-gallery) && build/release/wolfpack --data build/release/gallery

test: packages
	$(call compile,release,tests)
	ctest --preset release -j $(JOBS)

bench: packages
	$(call compile,release,benchmarks)
	build/release/wolfpack-bench

sanitize: packages
	$(call compile,sanitize,tests)
	ctest --preset sanitize -j $(JOBS)
	$(call compile,threads,tests)
	ctest --preset threads -j $(JOBS)

lint: format-check
	cmake --preset lint >/dev/null
	run-clang-tidy-16 -quiet -j $(JOBS) -extra-arg=-Wno-unknown-warning-option -p build/lint '$(CURDIR)/(src|tools)/'

format:
	@clang-format -i $(SOURCES)

format-check: packages
	@clang-format --dry-run --Werror $(SOURCES)

# docs/api.md, from the type table.
api: packages
	$(call compile,release,wolfpack-api) && build/release/wolfpack-api > docs/api.md

packages:
	@scripts/install_packages.sh

clean:
	rm -rf build
