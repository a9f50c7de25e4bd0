# The two commands of the README: `make demo` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: demo test deps release asan bench fuzz install uninstall package format clean

deps:
	@sh tools/install-deps.sh

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_TESTS=OFF >/dev/null
	cmake --build build/release -j $(JOBS)

asan: deps
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORAVEL_SANITIZE=ON >/dev/null
	cmake --build build/asan -j $(JOBS)

demo: release
	@sh tools/demo.sh build/release

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_TESTS=OFF -DMORAVEL_BENCH=ON >/dev/null
	cmake --build build/bench -j $(JOBS)

# `make install PREFIX=/usr/local DESTDIR=`: the programs, the shipped data
# and the manual pages under PREFIX (inside DESTDIR when one is given);
# build/release/install_manifest.txt lists what went where, and
# `make uninstall` removes it again. `make package` writes the Debian
# package build/release/package/moravel_<version>_<arch>.deb.
PREFIX ?= /usr/local
install: release
	cmake -S . -B build/release -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	DESTDIR="$(DESTDIR)" cmake --install build/release

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build build/release --target uninstall

package: release
	cd build/release && cpack
	@ls build/release/package/*.deb

# Each fuzz target for FUZZ_SECONDS from its seed corpus and what earlier
# runs found (build/fuzz/corpus/); findings land in build/fuzz/fuzz-artifacts/.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORAVEL_FUZZ=ON -DMORAVEL_TESTS=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	@failed=""; for t in build/fuzz/fuzz/fuzz_*; do n=$${t##*/fuzz_}; \
	  echo "== fuzz_$$n for $(FUZZ_SECONDS) s"; \
	  bash fuzz/run.sh $$t $$n $(FUZZ_SECONDS) $(CURDIR) $(CURDIR)/build/fuzz $(CURDIR)/build/fuzz/corpus/$$n || failed="$$failed $$n"; \
	done; [ -z "$$failed" ] || { echo "findings in:$$failed (see build/fuzz/fuzz-artifacts/)"; exit 1; }

format:
	find platform shared astro natal motions builder menu planprint tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build demo
