#pragma once

// The toolkit's tree view for long lists of rows of one height (the corrector's
// detections list and prism lists): every row has the height of the first, so
// that the view never measures the others, and expanding or collapsing is not
// animated unless its owner asks for it. GUI thread only.

#include "libguikit/ExportGuikit.h"
#include "libguikit/views/DTreeView.h"

class LIBGUIKIT_EXPORT DTreeViewRapide : public DTreeView {
    Q_OBJECT

public:
    explicit DTreeViewRapide(QWidget *parent = nullptr);
    ~DTreeViewRapide() override;

    // Expanding and collapsing animated or not (not at construction).
    void MetsAnimation(bool animee);
};
