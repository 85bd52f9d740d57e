# make run   - install what is missing, build, start the editor on the bundled sample
# make test  - install what is missing, build, run every test
# make build - build only;  make bench - run the benchmarks;  make fuzz - run the fuzzers for a while
# make asan  - build the tests with AddressSanitizer and UndefinedBehaviorSanitizer and run them
# make install [PREFIX=/usr/local] - build the programs and install them with their desktop entry
# make package - build the Debian package build/tivra_<version>_<arch>.deb
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench fuzz asan clean install package

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	scripts/run.sh $(BUILD)

bench: deps
	@$(MAKE) --no-print-directory build
	scripts/bench.sh $(BUILD)

fuzz: deps
	scripts/fuzz.sh

asan: deps
	scripts/sanitize.sh

# Only the installed programs are built for these, not the tests and benchmarks.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target tivra tivra-cli tivra_man
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

package: configure
	cmake --build $(BUILD) -j $(JOBS) --target tivra tivra-cli tivra_man
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
