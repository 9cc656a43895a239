# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build game run run-headless test test-asan bench install clean format

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: no tests, benchmarks or tools.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorra

run: game
	./$(BUILD)/quorra $(ARGS)

run-headless: game
	./$(BUILD)/quorra --headless $(ARGS)

# PREFIX=/usr/local by default; `make install PREFIX=$$HOME/.local` needs no root.
PREFIX ?= /usr/local
install: game
	cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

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
	rm -rf $(BUILD) build-asan
