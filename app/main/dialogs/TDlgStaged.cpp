// The Staged Construction Options dialog.
#include "TDlgStaged.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "TDataEdit.h"

namespace {
// Upper bound for the stage field and for the up arrow.
constexpr int kMaxStages = 5;
}  // namespace

// Used both as the memo text and to measure the memo's width, one line per newline.
QString TDlgStaged::Explanation() {
    return QStringLiteral(
        "KORVAL provides users with a convenient tool to study\n"
        "and to compare the predicted  deflection, bending moment, \n"
        "and shear at different stages of construction based on a\n"
        "simplified approach.\n"
        "\n"
        "The program will not trace the stress history of soil and\n"
        "structure at each stage.  Instead, the program will use the\n"
        "earth pressure, restrained boundary conditions, and soil\n"
        "resistance curves (p-y curves) at each stage as the initial\n"
        "condition to evaluate the behavior of the system without\n"
        "considering any effect due to the stress history.\n"
        "\n"
        "However, the p-y resistance curves will be generated based\n"
        "on the excavation depth, wall height, and water table at\n"
        "each new stage to reflect the change in soil resistance.\n"
        "\n"
        "This approach is not a rigorous procedure but it provides the\n"
        "user with general ideas about the possible pattern of\n"
        "deformation and stress in the system. It completely relies \n"
        "on the user's judgement to interpret the predicted results.");
}

// Unlike the input dialogs, it never touches the model: it reads the count through stage_count and
// reports the new count through apply.
TDlgStaged::TDlgStaged(std::function<int()> stage_count, std::function<void(int)> apply,
                       QWidget* parent)
    : QDialog(parent), m_stage_count(std::move(stage_count)), m_apply(std::move(apply)) {
    setWindowTitle(QStringLiteral("Staged Construction Options"));
    // With only these hints given, the window has no minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo2"));
    m_memo->setReadOnly(true);
    m_memo->setPlainText(Explanation());
    // Without wrapping, the lines break only at the explanation's newlines, which is what the
    // width measurement below assumes.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Wide and tall enough for the explanation without scrolling.
    const QFontMetrics metrics(m_memo->font());
    int widest = 0;
    for (const QString& line : Explanation().split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The width is the widest line plus three average characters and 8 pixels; the height is 20
    // lines (the explanation's line count) plus 12 pixels.
    m_memo->setMinimumSize(widest + 3 * metrics.averageCharWidth() + 8,
                           metrics.lineSpacing() * 20 + 12);

    m_stage_analysis = new QCheckBox(QStringLiteral("Conduct &Staged-Construction Analysis"), this);
    m_stage_analysis->setObjectName(QStringLiteral("StageAnalysis"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label5"));
    m_de_stage = new TDataEdit(this);
    m_de_stage->setObjectName(QStringLiteral("deStage"));
    m_de_stage->BeginLoading();
    m_de_stage->SetMinVal(1);
    m_de_stage->SetMaxVal(kMaxStages);
    m_de_stage->EndLoading();
    m_de_stage->SetIntegerOnly(true);
    m_de_stage->SetEditLabel(m_label);
    m_de_stage->SetCaption(QStringLiteral("Enter the total number of stages (Max. = 5, Min =2)"));
    // Replaced by LoadStageCount at the end of the constructor.
    m_de_stage->SetNumber(2);
    m_de_stage->setMaximumWidth(metrics.horizontalAdvance(QStringLiteral("00000")) + 12);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("UpDown1Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("UpDown1Down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {m_up, m_down}) {
        // Each arrow is half the field's height, so the stacked pair matches the field.
        arrow->setFixedSize(18, m_de_stage->sizeHint().height() / 2);
        // Holding an arrow down repeats its click, so Spin keeps stepping.
        arrow->setAutoRepeat(true);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Button2"));

    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(m_up);
    spin->addWidget(m_down);
    auto* count = new QHBoxLayout;
    count->addWidget(m_label);
    count->addWidget(m_de_stage);
    count->addLayout(spin);
    count->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(m_stage_analysis);
    layout->addLayout(count);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked, unlike toggled, is not emitted by setChecked, so LoadStageCount ticking the box
    // does not run StageAnalysisClick.
    connect(m_stage_analysis, &QCheckBox::clicked, this, &TDlgStaged::StageAnalysisClick);
    connect(m_up, &QToolButton::clicked, this, [this] { Spin(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Spin(-1); });
    connect(m_ok, &QPushButton::clicked, this, &TDlgStaged::OKClick);
    // Cancel closes without calling apply, so the problem keeps its stage count.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadStageCount();
}

void TDlgStaged::showEvent(QShowEvent* event) {
    // Not on every activation: coming back from a refused entry's message must not wipe the
    // entry the engineer is correcting.
    LoadStageCount();
    // Loaded before the base handler, so the dialog appears with the problem's current count.
    QDialog::showEvent(event);
}

void TDlgStaged::LoadStageCount() {
    // With no callback the count is 1, meaning unstaged; a count of 3 ticks the box, shows 3 and
    // enables the field and arrows, while 1 clears the box and disables them.
    const int stage_count = m_stage_count ? m_stage_count() : 1;
    const bool staged = stage_count > 1;
    m_de_stage->SetNumber(stage_count);
    m_stage_analysis->setChecked(staged);
    m_de_stage->setEnabled(staged);
    m_up->setEnabled(staged);
    m_down->setEnabled(staged);
}

void TDlgStaged::StageAnalysisClick() {
    const bool staged = m_stage_analysis->isChecked();
    if (staged) {
        // When the box is ticked and the field holds 1, the field is raised to 2, the smallest
        // staged count; Commit runs first, so a refused text is left for the user to correct.
        if (m_de_stage->Commit() && std::lround(m_de_stage->Number()) == 1) {
            m_de_stage->SetNumber(2);
        }
    } else {
        // Unticking shows 1, so OK then hands 1 (no staging) to apply.
        m_de_stage->SetNumber(1);
    }
    m_de_stage->setEnabled(staged);
    m_up->setEnabled(staged);
    m_down->setEnabled(staged);
}

void TDlgStaged::Spin(int step) {
    // A refused text stops the step, so no count is computed from an entry that was not accepted.
    if (!m_de_stage->Commit()) {
        return;
    }
    const long stages = std::lround(m_de_stage->Number());
    // Steps stay within 2 to 5: 3 down gives 2, 2 down stays 2, 5 up stays 5, and 1 up gives 2.
    if ((step > 0 && stages < kMaxStages) || (step < 0 && stages > 2)) {
        m_de_stage->SetNumber(stages + step);
    }
}

void TDlgStaged::OKClick() {
    // A refused count has shown its message and keeps the dialog open.
    if (!m_de_stage->Commit()) {
        return;
    }
    const int stages = static_cast<int>(std::lround(m_de_stage->Number()));
    // The count is read before accept, and apply runs only after the dialog has closed.
    accept();
    if (m_apply) {
        m_apply(stages);
    }
}
