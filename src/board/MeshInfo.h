#pragma once

// One cell of the outline's working grid.
struct MeshInfo {
    int x = 0;
    int y = 0;
    bool Exist = false;
    int Label = 0; // 0: no label
};
