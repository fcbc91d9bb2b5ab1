#pragma once

// One of a cell's turn flags: a bool to read and write. The cells' match marks are counted
// flags: `TurnFlag::Marked()` is how many of them are set over all cells, so the match search
// knows without a look at the cells that none is marked. `TurnFlag::Changes()` moves whenever
// any flag of any cell changes its value, so a pass that only reads them can tell that none did.
class TurnFlag {
public:
    constexpr TurnFlag() = default;
    static TurnFlag Counted() {
        TurnFlag f;
        f.counted_ = true;
        return f;
    }
    TurnFlag(const TurnFlag& o) : counted_(o.counted_) { Set(o.value_); }
    ~TurnFlag() { Set(false); }
    // Assignments take the value only: a flag stays counted or not.
    TurnFlag& operator=(const TurnFlag& o) {
        Set(o.value_);
        return *this;
    }
    TurnFlag& operator=(bool v) {
        Set(v);
        return *this;
    }
    operator bool() const { return value_; }

    static int Marked() { return s_Marked; }
    static unsigned Changes() { return s_Changes; }

private:
    void Set(bool v) {
        if (v != value_) {
            ++s_Changes;
            if (counted_) s_Marked += v ? 1 : -1;
        }
        value_ = v;
    }

    bool value_ = false;
    bool counted_ = false;
    static inline int s_Marked = 0;
    static inline unsigned s_Changes = 0;
};
