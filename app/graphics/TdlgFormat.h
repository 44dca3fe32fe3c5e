// TdlgFormat: the "Save Attributes" dialog asked before a graph is saved as a picture — its height
// and width in inches and its pixels per inch. The colour choice is offered but the picture is
// always saved in true colour.
#pragma once

#include <QDialog>
#include <optional>

#include "GraphPicture.h"

class QComboBox;
class TDataEdit;

class TdlgFormat : public QDialog {
    Q_OBJECT

  public:
    explicit TdlgFormat(QWidget* parent = nullptr);

    TDataEdit* HeightEdit() const { return m_height; }
    TDataEdit* WidthEdit() const { return m_width; }
    TDataEdit* PixelsPerInchEdit() const { return m_ppi; }
    QComboBox* Colors() const { return m_colors; }

    // The size and resolution entered, in a request for SaveGraphPicture.
    TPictureRequest Request() const;

    // OK: every field is checked first; a refused entry keeps the dialog open on that field.
    void accept() override;

    // Runs the dialog; nothing when the engineer cancels.
    static std::optional<TPictureRequest> Ask(QWidget* parent);

  private:
    TDataEdit* m_height;
    TDataEdit* m_width;
    TDataEdit* m_ppi;
    QComboBox* m_colors;
};
