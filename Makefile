# kve: the two set-up commands are `make run` and `make test`.
# Both install the Debian packages they need first.

SHELL := /bin/bash
BUILD  := $(CURDIR)/build
NATIVE := $(BUILD)/native
WIN    := $(BUILD)/win
JOBS   ?= $(shell nproc)
# Wine prefix of the tests: inside the build tree, never the user's own.
TEST_PREFIX := $(BUILD)/wineprefix

.PHONY: all deps native win test test-native test-win test-fuzz fuzz-build run dist contact-sheet fuzz bench \
        install uninstall clean

all: native win

deps:
	@scripts/install-deps.sh

CONFIGURE_NATIVE := cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release >/dev/null
CONFIGURE_WIN    := cmake -S . -B $(WIN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DKVE_NATIVE_DIR=$(NATIVE) >/dev/null

native: deps
	@$(CONFIGURE_NATIVE)
	@cmake --build $(NATIVE) -j $(JOBS)

win: native
	@$(CONFIGURE_WIN)
	@cmake --build $(WIN) -j $(JOBS)

test: native win
	@rc=0; \
	$(MAKE) --no-print-directory test-native || rc=1; \
	$(MAKE) --no-print-directory test-fuzz || rc=1; \
	$(MAKE) --no-print-directory test-win || rc=1; \
	if [ $$rc -ne 0 ]; then echo "make test: FAILED"; else echo "make test: all tests passed"; fi; \
	exit $$rc

test-native:
	@cd $(NATIVE) && ctest --output-on-failure

# One wineserver stays up for the whole run so that each test program starts
# quickly; everything runs on a virtual display. The prefix and what its
# programs see are set by scripts/wine-prefix.sh and scripts/wine-env.sh.
test-win:
	@scripts/wine-prefix.sh $(TEST_PREFIX)
	@. scripts/wine-env.sh $(TEST_PREFIX); \
	wineserver -p 60; \
	cd $(WIN) && xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ctest --output-on-failure; rc=$$?; \
	wineserver -k 2>/dev/null || true; exit $$rc

# Builds only what runs: the pictures and the help file of the native tree,
# then kve.exe, kvegfx.dll, kve.HLP and kve.html beside them; no tests.
RUN_TARGETS := kve kvegfx kve-help
run: deps
	@$(CONFIGURE_NATIVE)
	@cmake --build $(NATIVE) -j $(JOBS) --target kvegfx-art kve-help
	@$(CONFIGURE_WIN)
	@cmake --build $(WIN) -j $(JOBS) --target $(RUN_TARGETS)
	@scripts/run.sh "$(WIN)" "$(FILE)"

dist: win
	@rm -rf $(BUILD)/dist && mkdir -p $(BUILD)/dist
	@cp $(WIN)/app/kve.exe $(WIN)/gfx/kvegfx.dll $(WIN)/app/kve.HLP $(WIN)/app/kve.html README.md $(BUILD)/dist/
	@cd $(BUILD)/dist && rm -f ../kve.zip && zip -q ../kve.zip kve.exe kvegfx.dll kve.HLP kve.html README.md
	@echo "dist: $(BUILD)/kve.zip"

# kve against the floor of its platform (an empty dialog, its bare templates,
# the file work a command must do) and kvetool against cp, side by side; never
# part of `make test`. RUNS=n for more runs than 8. Writes build/bench.txt.
bench: native win
	@RUNS=$(RUNS) bench/bench.sh

contact-sheet: native
	@cmake --build $(NATIVE) --target contact-sheet
	@echo "contact sheet: $(NATIVE)/gfx/contact-sheet.png"

# Fuzzes kvetool's readers (in memory, through the model's byte interface),
# its JSON input and its command line under the address and
# undefined-behaviour sanitizers for FUZZ_SECONDS in all (shared by the
# fuzzers, one after another), and prints the runs, runs per second and
# coverage of each. Builds with clang in a tree of its own. FUZZ_RUNS=N
# runs each fuzzer for N inputs instead, however long that takes.
FUZZ := $(BUILD)/fuzz
FUZZ_SECONDS ?= 60
fuzz: fuzz-build
	@tests/fuzz/run.sh $(FUZZ) $(if $(FUZZ_RUNS),--runs $(FUZZ_RUNS),$(FUZZ_SECONDS))

fuzz-build: deps
	@scripts/install-fuzz-deps.sh
	@cmake -S tests/fuzz -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)

# Part of make test: the fuzzers build as make fuzz builds them and each runs
# a few seconds on its seeds, so that they cannot rot unseen.
test-fuzz: fuzz-build
	@tests/fuzz/run.sh $(FUZZ) 3 --seeds

# kvetool, its manual page and its bash completion under PREFIX (DESTDIR in
# front when staging a package). Builds those three and nothing else (no
# test; the native tree is configured first only when there is none), then
# installs them with a record of what it put there and which folders it made
# (share/kvetool/install-manifest). uninstall removes exactly those files,
# then the folders install made, when they are empty.
PREFIX ?= /usr/local
INSTALL_TARGETS := kvetool kvetool_manual_files
install: deps
	@[ -f $(NATIVE)/CMakeCache.txt ] || $(CONFIGURE_NATIVE)
	@cmake --build $(NATIVE) -j $(JOBS) --target $(INSTALL_TARGETS)
	@scripts/install-kvetool.sh install "$(NATIVE)" "$(DESTDIR)$(PREFIX)"

uninstall:
	@scripts/install-kvetool.sh uninstall "$(NATIVE)" "$(DESTDIR)$(PREFIX)"

clean:
	rm -rf $(BUILD)
