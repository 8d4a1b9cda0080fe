# The two commands: `make run` and `make test`. Each does all its own set-up.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build clean

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/cat-practice

test: build
	scripts/run-tests.sh $(BUILD)

clean:
	rm -rf $(BUILD)
