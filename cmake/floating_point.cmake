# The same inputs give the same numbers on every processor the game runs on. Left to itself the
# compiler fuses a * b + c into one multiply-add with a single rounding wherever the processor has
# one (arm64 always does; x86-64 as we build it does not), so the phone would compute other
# frames than the desktop: a cross product of a vector with itself stops being zero, a world
# hash after 600 frames differs. Contraction is off for everything we compile.
add_compile_options(-ffp-contract=off)
