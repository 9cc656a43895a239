# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run run-headless test test-asan fuzz bench clean format

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quorra $(ARGS)

run-headless: build
	./$(BUILD)/quorra --headless $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@if [ "$(FUZZ_SMOKE)" = 1 ]; then $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=3; fi

# libFuzzer on the fuzz targets, FUZZ_SECONDS each (clang with its sanitizers; skipped without
# clang). New inputs go to build-fuzz/corpus/, crashes to build-fuzz/crashes/.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE ?= 1
FUZZ_TARGETS = fuzz_driver_line fuzz_level_file fuzz_data_level fuzz_remote_values
fuzz:
	@if ! command -v clang++ >/dev/null; then echo "fuzz: clang++ not found, skipped"; exit 0; fi; \
	set -e; \
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORRA_FUZZ=ON \
	  -DQUORRA_WINDOW=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null; \
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS); \
	mkdir -p build-fuzz/crashes; \
	for t in $(FUZZ_TARGETS); do \
	  c=$${t#fuzz_}; mkdir -p build-fuzz/corpus/$$c; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/$$c- -max_len=65536 \
	    build-fuzz/corpus/$$c tests/fuzz/corpus/$$c > build-fuzz/$$t.log 2>&1 \
	    || { tail -40 build-fuzz/$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" build-fuzz/$$t.log; \
	done

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (CI runs it too).
test-asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORRA_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) --timeout 900

bench: build
	./$(BUILD)/quorra_bench $(ARGS)

format:
	find app platform core progress battle castle customisation ui services util content tests bench tools \
	  -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz
