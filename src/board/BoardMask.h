#pragma once
#include "board/MatchDefine.h"

#include <bit>
#include <cstdint>

// A set of board cells as one bit a cell (bit x + MaxX * y), for tests that ask the same
// question of every cell at once. The neighbour shifts keep to the board: a cell on an edge
// has no neighbour past it, so no bit wraps into the next row or off the board.
//
//   mask.HasRight()  the cells whose right neighbour is in mask (and so on for each side)
//
// Top is the row above (y - 1), as the cells' own Top().
class BoardMask {
public:
    __extension__ typedef unsigned __int128 Bits;
    static constexpr int kCells = MatchDefine::MaxX * MatchDefine::MaxY;
    static_assert(kCells < 128, "a board mask holds at most 128 cells");

    constexpr BoardMask() = default;
    constexpr explicit BoardMask(Bits bits) : bits_(bits & All()) {}
    static constexpr BoardMask Cell(int x, int y) { return BoardMask(Bits{1} << (x + MatchDefine::MaxX * y)); }

    constexpr void Set(int index) { bits_ |= Bits{1} << index; }
    constexpr bool Test(int index) const { return (bits_ >> index) & 1; }
    constexpr bool Any() const { return bits_ != 0; }
    constexpr Bits bits() const { return bits_; }

    constexpr BoardMask operator&(BoardMask o) const { return BoardMask(bits_ & o.bits_); }
    constexpr BoardMask operator|(BoardMask o) const { return BoardMask(bits_ | o.bits_); }
    constexpr BoardMask& operator&=(BoardMask o) { return bits_ &= o.bits_, *this; }
    constexpr BoardMask& operator|=(BoardMask o) { return bits_ |= o.bits_, *this; }
    constexpr bool operator==(const BoardMask&) const = default;

    // Calls f(index) for every cell in the set, lowest index first.
    template <class F>
    void ForEach(F&& f) const {
        for (int half = 0; half < 2; ++half)
            for (uint64_t w = static_cast<uint64_t>(bits_ >> (64 * half)); w; w &= w - 1)
                f(64 * half + std::countr_zero(w));
    }

    constexpr BoardMask HasRight() const { return BoardMask((bits_ >> 1) & ~Column(MatchDefine::MaxX - 1)); }
    constexpr BoardMask HasLeft() const { return BoardMask((bits_ << 1) & ~Column(0)); }
    constexpr BoardMask HasBottom() const { return BoardMask(bits_ >> MatchDefine::MaxX); }
    constexpr BoardMask HasTop() const { return BoardMask(bits_ << MatchDefine::MaxX); }

private:
    static constexpr Bits All() { return (Bits{1} << kCells) - 1; }
    static constexpr Bits Column(int x) {
        Bits c = 0;
        for (int y = 0; y < MatchDefine::MaxY; ++y) c |= Bits{1} << (x + MatchDefine::MaxX * y);
        return c;
    }

    Bits bits_ = 0;
};
