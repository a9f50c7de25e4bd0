# The two commands of the README: `make demo` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: demo test deps release asan bench format clean install

deps:
	@sh tools/install-deps.sh

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_TESTS=OFF >/dev/null
	cmake --build build/release -j $(JOBS)

asan: deps
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORAVEL_SANITIZE=ON >/dev/null
	cmake --build build/asan -j $(JOBS)

PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)

demo: release
	@sh tools/demo.sh build/release

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_TESTS=OFF -DMORAVEL_BENCH=ON >/dev/null
	cmake --build build/bench -j $(JOBS)

format:
	find platform shared astro natal motions builder menu planprint tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build demo
