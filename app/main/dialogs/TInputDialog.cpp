// Loading, storing, modified marking and entry refusal shared by the input dialogs.
#include "TInputDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <cmath>

#include "StorageUnits.h"
#include "TDataEdit.h"
#include "TDialogHost.h"
#include "TProgramData.h"
#include "TableErrors.h"

namespace {

// Whether the exit check would accept the field's text as it stands, decided without showing
// anything. A value the check has just replaced by its bound passes: running the check again
// accepts it silently.
bool WouldAccept(const TDataEdit& edit) {
    long double value = 0;
    try {
        value = edit.Number();
    } catch (const ETableError&) {
        return false;
    }
    if (edit.IntegerOnly() && value != std::trunc(value)) {
        return false;
    }
    return value >= edit.MinVal() && value <= edit.MaxVal();
}

}  // namespace

TInputDialog::TInputDialog(TDialogHost& host, QWidget* parent) : QWidget(parent), m_host(&host) {}

TInputDialog::~TInputDialog() = default;

TProgramData& TInputDialog::Model() const {
    return m_host->Model();
}

Qt::WindowFlags TInputDialog::SubWindowFlags() {
    // The fixed-size hint is what keeps a child window's border from being dragged.
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

TDataEdit* TInputDialog::AddNumber(const QString& name, const QString& caption,
                                   const QString& placeholder, Reader read, Writer write) {
    auto* edit = new TDataEdit(this);
    edit->setObjectName(name);
    auto* label = new QLabel(this);
    label->setObjectName(name + QStringLiteral("Label"));
    edit->SetCaption(caption);
    edit->SetUnitsString(placeholder);
    edit->SetEditLabel(label);
    // Room for a value in its full 18-digit form, such as a third of a foot.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0.8333333333333")));
    edit->installEventFilter(this);
    m_numbers.push_back({edit, std::move(read), std::move(write), edit->text(), false});
    WatchForChanges(edit);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        if (NumberField* field = FieldOf(edit)) {
            field->checked = false;
        }
    });
    return edit;
}

TDataEdit* TInputDialog::AddNumber(const QString& name, const QString& caption,
                                   const QString& placeholder, double TProgramData::*value) {
    return AddNumber(
        name, caption, placeholder,
        [value](const TProgramData& model) { return static_cast<long double>(model.*value); },
        [value](TProgramData& model, long double number) {
            model.*value = static_cast<double>(number);
        });
}

void TInputDialog::WatchForChanges(QLineEdit* edit) {
    // textEdited, unlike textChanged, comes only from the user, never from loading.
    connect(edit, &QLineEdit::textEdited, this, [this] { m_host->SetModified(true); });
}

void TInputDialog::WatchForChanges(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, [this] { m_host->SetModified(true); });
}

void TInputDialog::SetDialogLayout(QLayout* layout) {
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
}

TInputDialog::NumberField* TInputDialog::FieldOf(const QObject* object) {
    for (NumberField& field : m_numbers) {
        if (field.edit == object) {
            return &field;
        }
    }
    return nullptr;
}

void TInputDialog::LoadFields() {
    const int units = Model().UnitsSystem();
    for (NumberField& field : m_numbers) {
        field.edit->SetUnits(units);
        const long double shown =
            ToModelPrecision(ShownValue(field.read(Model()), field.edit->UnitsString(), units));
        field.edit->SetNumber(shown);
        // A model value outside the field's bounds shows clamped; the field then differs from
        // what was loaded, so the value the user sees is the one stored.
        field.loaded = field.edit->NormalForm(shown);
        field.checked = false;
    }
    LoadValues();
    m_refused = false;
}

void TInputDialog::StoreFields() {
    const int units = Model().UnitsSystem();
    for (NumberField& field : m_numbers) {
        if (field.edit->text() == field.loaded) {
            continue;
        }
        long double shown = 0;
        try {
            shown = field.edit->Number();
        } catch (const ETableError&) {
            continue;  // a text that was never accepted is not stored
        }
        field.write(Model(), StoredValue(shown, field.edit->UnitsString(), units));
        field.loaded = field.edit->text();
    }
    StoreValues();
}

bool TInputDialog::AcceptFocusedEntry() {
    auto* edit = qobject_cast<TDataEdit*>(focusWidget());
    if (!edit) {
        return true;
    }
    NumberField* field = FieldOf(edit);
    if (WouldAccept(*edit) || !field || !field->checked) {
        // The check has not yet judged this text (or would now accept it): run it, showing its
        // message if it refuses.
        const bool accepted = edit->Commit();
        if (field) {
            field->checked = true;
        }
        return accepted;
    }
    // The user left the field or pressed Enter on this very text and has seen its message: the
    // dialog stays in front without showing it a second time.
    if (edit->isVisible()) {
        edit->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void TInputDialog::FormActivate() {
    if (m_refused) {
        m_refused = false;
        return;
    }
    LoadFields();
}

bool TInputDialog::FormDeactivate() {
    if (!AcceptFocusedEntry()) {
        m_refused = true;
        return false;
    }
    m_refused = false;
    StoreFields();
    return true;
}

void TInputDialog::closeEvent(QCloseEvent* event) {
    if (!AcceptFocusedEntry()) {
        m_refused = true;
        event->ignore();
        return;
    }
    StoreFields();
    event->accept();
}

bool TInputDialog::eventFilter(QObject* watched, QEvent* event) {
    // The numeric field runs its own exit check when the user moves to another control of the
    // dialog (not when the window loses activation) and on Enter; note that it has judged the
    // text, so that leaving the dialog right after does not show the same message again.
    if (NumberField* field = FieldOf(watched)) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                field->checked = true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                field->checked = true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
