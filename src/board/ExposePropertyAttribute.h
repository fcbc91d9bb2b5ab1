#pragma once

// Editor annotation: the stage editor shows the marked property. It carries nothing; a type
// lists the names of its exposed properties beside it for the editor.
struct ExposePropertyAttribute {};
