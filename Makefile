# The two commands: `make run` and `make test`. Each does all its own set-up.
# `make test` runs the suite in $(BUILD) and again in a sanitizer build,
# $(ASAN_BUILD); `make sanitize` runs the sanitizer half alone.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: run test sanitize deps build clean

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/cat-practice

test: build
	JOBS=$(JOBS) scripts/run-tests.sh $(BUILD) $(ASAN_BUILD)

sanitize: deps
	JOBS=$(JOBS) scripts/run-tests.sh "" $(ASAN_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
