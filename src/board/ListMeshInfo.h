#pragma once
#include "board/MeshInfo.h"

#include <vector>

// The outline's working grid, row by row; cells outside it are simply absent.
class ListMeshInfo : public std::vector<MeshInfo> {
public:
    // The first cell at (_x, _y), or none.
    MeshInfo* Find(int _x, int _y) {
        for (MeshInfo& m : *this)
            if (m.x == _x && m.y == _y) return &m;
        return nullptr;
    }
    const MeshInfo* Find(int _x, int _y) const { return const_cast<ListMeshInfo*>(this)->Find(_x, _y); }
};
