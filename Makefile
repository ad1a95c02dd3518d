# The README's commands. Each target installs what is missing first.
JOBS        ?= $(shell nproc)
TEST_DIR    ?= build/asan
RELEASE_DIR ?= build/release
FUZZ_DIR    ?= build/fuzz
PACKAGE_DIR ?= build/package
FUZZ_SECONDS ?= 60
CMAKE_GEN   := -G Ninja

.PHONY: all bootstrap test bench fuzz run install release package clean conformance

all: release

bootstrap:
	@./scripts/bootstrap

$(TEST_DIR)/build.ninja: | bootstrap
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVARNOOK_SANITIZE=ON -DVARNOOK_TESTS=ON

test: bootstrap $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

$(RELEASE_DIR)/build.ninja: | bootstrap
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVARNOOK_TESTS=OFF -DVARNOOK_BENCH=ON

release: bootstrap $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

bench: release
	@for b in $(RELEASE_DIR)/bench/varnook_bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; \
	  "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; \
	done

$(FUZZ_DIR)/build.ninja: | bootstrap
	cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DVARNOOK_TESTS=OFF -DVARNOOK_FUZZ=ON

fuzz: bootstrap $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target varnook_fuzz
	@failed=; for f in $(FUZZ_DIR)/fuzz/fuzz_*; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename $$f); echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(FUZZ_DIR)/corpus/$$name fuzz/seeds \
	    || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then echo "== failed:$$failed"; exit 1; fi

run: release
	$(RELEASE_DIR)/src/app/varnook examples/MyApp.iss

install: release
	cmake --install $(RELEASE_DIR)
	-update-mime-database $(DESTDIR)/usr/local/share/mime 2>/dev/null
	-update-desktop-database $(DESTDIR)/usr/local/share/applications 2>/dev/null

# The Debian package from its own release build (no tests, no sanitizers), installed into /usr.
$(PACKAGE_DIR)/build.ninja: | bootstrap
	cmake -S . -B $(PACKAGE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVARNOOK_TESTS=OFF

package: bootstrap $(PACKAGE_DIR)/build.ninja
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	rm -f $(PACKAGE_DIR)/varnook_*.deb
	cd $(PACKAGE_DIR) && cpack -G DEB
	@ls $(PACKAGE_DIR)/varnook_*.deb

# Scripts written by the program's own dialogs and commands, and examples/, compiled with the real
# Inno Setup compiler under Wine (installed on first use); minutes, so not part of `test`.
conformance: bootstrap
	CONFORMANCE_BUILD=$(TEST_DIR) ./conformance/run-conformance

clean:
	rm -rf build
