# Plumbrook Farm: the commands a player and a maintainer need.
#   make play       build and play in a window
#   make test       install what is missing, build, run every test
#   make bench      build and run the benchmarks
#   make test-asan  the tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   make format     clang-format the sources
#   make balance    the whole-game bot plays BALANCE_MINUTES (default 180) of game time on five
#                   seeds; prints a summary table and draws docs/balance.png with gnuplot
#   make fuzz       fuzz every content loader with libFuzzer (FUZZ_SECONDS each, default 60);
#                   inputs that fail are written to fuzz/corpus/<target>/, which make test replays

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = ContentFilesFuzz LayoutFuzz SoundRecipesFuzz SettingsFuzz SaveValuesFuzz
BALANCE_MINUTES ?= 180
BALANCE_SEEDS ?= 1 2 3 4 5
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test bench balance test-asan fuzz format clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/plumbrook

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@programs=$$(find $(BUILD)/bench -maxdepth 2 -type f -executable \( -name '*Bench' -o -name '*_bench' \) 2>/dev/null | sort); \
	if [ -z "$$programs" ]; then echo "no benchmark programs in $(BUILD)/bench (configure with -DPLUMBROOK_BENCH=ON)"; exit 1; fi; \
	for program in $$programs; do \
	  echo "== $$program"; SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-offscreen} $$program --benchmark_min_time=0.2 || exit 1; \
	done

balance: build
	bash scripts/balance.sh $(BUILD) $(BALANCE_MINUTES) $(BALANCE_SEEDS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPLUMBROOK_SANITIZE=ON -DPLUMBROOK_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# The fuzzers grow a working corpus in the build folder from the kept one; a crash, leak or
# hang is saved beside the kept inputs (crash-*, leak-*, timeout-*) and stops the run.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMBROOK_FUZZ=ON \
	  -DPLUMBROOK_TESTS=OFF -DPLUMBROOK_BENCH=OFF -DPLUMBROOK_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@for target in $(FUZZ_TARGETS); do \
	  echo "== $$target for $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target; \
	  ASAN_OPTIONS=detect_leaks=1 ./$(FUZZ_BUILD)/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
	    -rss_limit_mb=4096 -print_final_stats=1 -dict=fuzz/json.dict -artifact_prefix=fuzz/corpus/$$target/ \
	    $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

format:
	find app platform scenes core farm progression rewards decohouse monetisation presentation tests bench fuzz \
	  \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
