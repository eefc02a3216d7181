/*
 * Builds the panels of a generated SNMP page: a column of command buttons, a message box, a fill
 * panel, and an edits panel. The edits panel turns each item of a request's variable list into a
 * row of check box, label, and edit or combo box. SetRequest drops the old rows and creates one
 * row per item, bound to the request by index. It then enables or disables each row by its access
 * and key status and lays the rows out. A row's hidden flag lives in the request's item access, so
 * the row queries need a request set first. TBitsDialog ticks the bits of a hex octet-string
 * value.
 */
#include "module/GUIGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>

#include "library/HvException.h"
#include "library/HvSNMPVarList.h"
#include "module/KeyRules.h"

namespace {

// Smallest row height; it is also the width of a row's bits button.
constexpr int kRowHeight = 21;
constexpr int kGap = 5;
// Width of the check-box column, and also the left indent before it.
constexpr int kCheckWidth = 20;
constexpr int kMsgHeight = 50;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The glyph file is looked up in the current working directory at construction time. When the file
// is absent, the button shows only its caption.
forms::Button* glyphButton(QWidget* parent, const char* caption, const char* glyph) {
    auto* b = new forms::Button(QString::fromUtf8(caption), parent);
    // The glyphs are optional pictures beside the working folder.
    const QString file = QDir::current().filePath(QString::fromUtf8(glyph));
    if (QFileInfo::exists(file)) b->setGlyph(QPixmap(file));
    return b;
}

// A row gets a writable control exactly when this bit test on the item's access holds.
bool writable(uint32_t access) {
    return (access & HvAccess::WriteOnly) != 0;
}

}  // namespace

// ---- TCtrlBtnPanel ----------------------------------------------------------------------------

TCtrlBtnPanel::TCtrlBtnPanel(QWidget* parent) : forms::Panel(parent) {
    CaptionLabel = new forms::Label(QStringLiteral("Rows"), this);
    Counter = new forms::StaticText(QStringLiteral("0"), this);
    Counter->setAlignment(Qt::AlignCenter);
    Counter->setFrameShape(QFrame::Panel);
    Counter->setFrameShadow(QFrame::Sunken);
    Counter->setAutoSize(false);
    RefreshBtn = glyphButton(this, "Refresh", "Get.bmp");
    EditBtn = glyphButton(this, "Edit", "Set.bmp");
    SetCheckedBtn = glyphButton(this, "Set Checked", "SetCheck.bmp");
    AddBtn = glyphButton(this, "Add", "Add.bmp");
    DeleteBtn = glyphButton(this, "Delete", "Delete.bmp");
    CheckAllBtn = glyphButton(this, "Check All", "SelectAll.bmp");
    ClearChecksBtn = glyphButton(this, "Clear Checks", "SelectNone.bmp");
    CloseBtn = glyphButton(this, "Close", "Close.bmp");
    // Add and Delete start hidden. ArrangeCtrlBtn skips invisible controls, so a hidden button
    // leaves no gap.
    AddBtn->setVisible(false);
    DeleteBtn->setVisible(false);
    // The list order is the top-to-bottom order in which ArrangeCtrlBtn stacks the controls.
    stacked = {CaptionLabel, Counter,   RefreshBtn,  EditBtn,        SetCheckedBtn,
               AddBtn,       DeleteBtn, CheckAllBtn, ClearChecksBtn, CloseBtn};
    setFixedWidth(2 * leftMargin + kButtonWidth);
}

// Must be called again after a button's visibility changes. For example, with Add and Delete
// hidden, the label takes 13 px and each of the other seven controls takes 25 px, and each is
// followed by a 5 px gap.
void TCtrlBtnPanel::ArrangeCtrlBtn() {
    int top = topMargin;
    for (forms::Control* c : stacked) {
        if (!c->visible()) continue;
        const int height = c == CaptionLabel ? 13 : 25;
        c->setBounds(leftMargin, top, kButtonWidth, height);
        top += height + kGap;
    }
}

TMsgPanel::TMsgPanel(QWidget* parent) : forms::Panel(parent) {
    Messages = new forms::Memo(this);
    Messages->setReadOnly(true);
    // Keeps the current width and starts 50 px tall. The memo is refitted to the whole panel on
    // every resize.
    resize(width(), kMsgHeight);
}

void TMsgPanel::resizeEvent(QResizeEvent* event) {
    forms::Panel::resizeEvent(event);
    Messages->setBounds(0, 0, width(), height());
}

void TFillPanel::resizeEvent(QResizeEvent* event) {
    forms::Panel::resizeEvent(event);
    // The fill widget is optional; when it is set, it covers the whole panel.
    if (m_fill) m_fill->setGeometry(0, 0, width(), height());
}

// ---- TEditsPanel --------------------------------------------------------------------------------

TEditsPanel::TEditsPanel(QWidget* parent) : forms::Panel(parent) {
    // All rows are children of m_rows. Layout sizes m_rows to its content, so the scroll box can
    // scroll it.
    m_box = new forms::ScrollBox(this);
    m_rows = new QWidget;
    m_box->setWidget(m_rows);
    // Until SetDisabledColors is called, disabled rows are painted with the palette's button
    // colour.
    m_disabledColor = palette().color(QPalette::Active, QPalette::Button);
}

void TEditsPanel::resizeEvent(QResizeEvent* event) {
    forms::Panel::resizeEvent(event);
    m_box->setBounds(0, 0, width(), height());
}

TEditsPanel::~TEditsPanel() {
    // Unbinds every row index from the request before the child controls are destroyed with the
    // panel.
    if (!m_request) return;
    for (int32_t i = 0; i < static_cast<int32_t>(m_vars.size()); ++i) m_request->removeControls(i);
}

// Every method that takes an index goes through this bound check, which throws for an index
// outside 0..rows-1.
const UISnmpVar& TEditsPanel::var(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_vars.size()))
        throw HvException("aIdx is overtop!\n you may define < " + std::to_string(m_vars.size()));
    return m_vars[static_cast<size_t>(index)];
}

forms::Edit* TEditsPanel::editOf(const UISnmpVar& v) const {
    switch (v.kind) {
    case UISnmpVar::ReadOnlyEdit:
    case UISnmpVar::Edit:
    case UISnmpVar::ReadOnlyEnum:
        // ReadOnlyEnum rows are built as read-only edits, so they are treated as edits here.
        return static_cast<forms::Edit*>(v.control);
    case UISnmpVar::Combo:
        return nullptr;
    default:
        throw HvException("Unknow UI Control type!");
    }
}

forms::ComboBox* TEditsPanel::comboOf(const UISnmpVar& v) const {
    // Non-null only for Combo rows; a row of unknown kind throws in editOf.
    return editOf(v) ? nullptr : static_cast<forms::ComboBox*>(v.control);
}

void TEditsPanel::DestroyCtrls() {
    // Every row's kind is checked before anything goes: a row of no known kind leaves the panel whole.
    for (const UISnmpVar& v : m_vars)
        if (v.kind < UISnmpVar::ReadOnlyEdit || v.kind > UISnmpVar::ReadOnlyEnum)
            throw HvException("TCtrlsList:DestroyCtrls()-Unknown Control!");
    for (int32_t i = 0; i < static_cast<int32_t>(m_vars.size()); ++i) {
        const UISnmpVar& v = m_vars[static_cast<size_t>(i)];
        // The binding is removed before the control, so the request keeps no pointer to a deleted
        // control. Deleting a null bitsButton does nothing.
        if (m_request) m_request->removeControls(i);
        delete v.control;
        delete v.check;
        delete v.label;
        delete v.bitsButton;
    }
    m_vars.clear();
    // Secret indexes refer to the old rows and are dropped with them.
    m_secrets.clear();
}

void TEditsPanel::SetRequest(HvSNMPRequest2Edits* request) {
    DestroyCtrls();
    m_request = request;
    const HvSNMPVarList& list = request->request.varList;
    for (int32_t i = 0; i < list.count(); ++i) {
        const HvVarItem& item = list.item(i);
        UISnmpVar v;
        const bool canWrite = writable(item.access);
        // For example, an item with an option list and write access becomes a Combo. With an
        // option list but no write access, it becomes a ReadOnlyEnum shown in a read-only edit.
        v.kind = item.optionList ? (canWrite ? UISnmpVar::Combo : UISnmpVar::ReadOnlyEnum)
                                 : (canWrite ? UISnmpVar::Edit : UISnmpVar::ReadOnlyEdit);
        v.check = new forms::CheckBox(m_rows);
        v.check->setFocusPolicy(Qt::NoFocus);
        v.check->OnClick = [this](QObject*) { CheckBoxClick(); };
        v.label = new forms::Label(q(item.name), m_rows);
        if (v.kind == UISnmpVar::Combo) {
            auto* combo = new forms::ComboBox(m_rows);
            request->addComboBox(i, combo);
            // Captures the row index, which is also the index under which the request binds the
            // combo.
            combo->OnChange = [this, i](QObject*) { ComboChange(i); };
            v.control = combo;
        } else {
            auto* edit = new forms::Edit(m_rows);
            edit->setReadOnly(!canWrite);
            request->addEdit(i, v.format, {edit});
            v.control = edit;
        }
        m_vars.push_back(v);
    }
    // Unchecks every row, enables writable non-key rows and disables the rest, then reports the
    // check state before the first layout.
    SetDefaultChecked(false);
    Layout(2, true);
}

void TEditsPanel::SetEditWidth(int width) {
    m_editWidth = width;
    Layout(2, true);
}

void TEditsPanel::SetVarFormat(int32_t index, const std::string& format) {
    var(index);
    UISnmpVar& v = m_vars[static_cast<size_t>(index)];
    forms::Edit* edit = editOf(v);
    if (!edit) throw HvException("Can not set Var format to a ComboBox!");
    // The edit is rebound under the same index with the new format. A Combo row has already thrown
    // above, before anything changes.
    m_request->removeControls(index);
    m_request->addEdit(index, format, {edit});
    v.format = format;
}

// Mode 1 places rows side by side on one line, each after the previous row's control. Any other
// mode stacks them and aligns all controls after the widest visible label. Hidden rows are skipped
// and take no space.
void TEditsPanel::Layout(int mode, bool resize) {
    const HvSNMPVarList* list = m_request ? &m_request->request.varList : nullptr;
    auto hidden = [&](size_t i) {
        return list && (list->item(static_cast<int32_t>(i)).access & HvAccess::Hidden);
    };
    int widestLabel = 0;
    for (size_t i = 0; i < m_vars.size(); ++i)
        if (!hidden(i)) widestLabel = std::max(widestLabel, m_vars[i].label->width());
    int right = 0, bottom = 0;
    int top = 20, left = kCheckWidth;
    for (size_t i = 0; i < m_vars.size(); ++i) {
        const UISnmpVar& v = m_vars[i];
        if (hidden(i)) continue;
        QWidget* control = v.control->asWidget();
        // A control under 20 px tall gets the standard 21 px. Taller ones take their size hint,
        // never below 21 px.
        const int height =
            std::max(kRowHeight, control->height() < 20 ? kRowHeight : control->sizeHint().height());
        int labelLeft, controlLeft;
        if (mode == 1) {
            labelLeft = left + kCheckWidth + kGap;
            controlLeft = labelLeft + v.label->width() + kGap;
        } else {
            left = kCheckWidth;
            labelLeft = left + kCheckWidth + kGap;
            // For example, with a widest label of 100 px, the check box sits at x 20, the label at
            // 45 and the control at 150.
            controlLeft = labelLeft + widestLabel + kGap;
        }
        v.control->setBounds(controlLeft, top, m_editWidth, height);
        int controlRight = controlLeft + m_editWidth;
        if (v.bitsButton) {
            v.bitsButton->setBounds(controlRight + kGap, top, kRowHeight, height);
            controlRight += kGap + kRowHeight;
        }
        // The 17 px check box is centred in the row; for a 21 px row, it starts 2 px below the
        // row's top.
        v.check->setBounds(left, top + (height - 17) / 2, kCheckWidth, 17);
        v.label->setBounds(labelLeft, top + (height - v.label->height()) / 2, v.label->width(),
                           v.label->height());
        right = std::max(right, controlRight);
        bottom = std::max(bottom, top + height);
        if (mode == 1)
            left = controlRight + kGap;
        else
            top += height + kGap;
    }
    // m_rows is sized to the rows' extent. With resize set, the panel also grows to that extent
    // plus a 40 px margin, and the scroll box is refitted.
    m_rows->resize(right, bottom);
    if (!resize) return;
    this->resize(right + 40, bottom + 40);
    m_box->setBounds(0, 0, width(), height());
}

void TEditsPanel::SetDisabledColors(const QColor& fontColor, const QColor& color) {
    m_disabledFont = fontColor;
    m_disabledColor = color;
    // Only rows whose check box is hidden are repainted, which includes every row DisableVar has
    // handled. Enabled rows keep their own colours.
    for (const UISnmpVar& v : m_vars)
        if (!v.check->visible()) paint(v, fontColor, color);
}

void TEditsPanel::paint(const UISnmpVar& v, const QColor& fontColor, const QColor& color) const {
    if (forms::Edit* edit = editOf(v)) {
        edit->setColor(color);
        edit->setFontColor(fontColor);
    } else {
        comboOf(v)->setColor(color);
        comboOf(v)->setFontColor(fontColor);
    }
}

void TEditsPanel::DisableVar(int32_t index) {
    const UISnmpVar& v = var(index);
    // Edits turn read-only while combos are disabled, so ShowVar can later tell from each control
    // whether the row is enabled.
    if (forms::Edit* edit = editOf(v))
        edit->setReadOnly(true);
    else
        v.control->setOwnEnabled(false);
    if (v.bitsButton) v.bitsButton->setEnabled(false);
    paint(v, m_disabledFont, m_disabledColor);
    // Hiding the check box is what marks the row as disabled for SetDisabledColors.
    v.check->setVisible(false);
}

void TEditsPanel::EnableVar(int32_t index) {
    const UISnmpVar& v = var(index);
    if (forms::Edit* edit = editOf(v))
        edit->setReadOnly(false);
    else
        v.control->setOwnEnabled(true);
    if (v.bitsButton) v.bitsButton->setEnabled(true);
    paint(v, Qt::black, Qt::white);
    // A hidden row keeps its check box hidden even when enabled.
    v.check->setVisible(!IsHidden(index));
}

void TEditsPanel::HideVar(int32_t index) {
    const UISnmpVar& v = var(index);
    // The flag is kept in the request's item access, where Layout and IsHidden read it. No
    // relayout happens here, so the caller must call Layout to close the space.
    m_request->request.varList.item(index).access |= HvAccess::Hidden;
    // A row the user cannot see is not written either.
    v.check->setChecked(false);
    for (forms::Control* c : {v.control, static_cast<forms::Control*>(v.check),
                              static_cast<forms::Control*>(v.label), static_cast<forms::Control*>(v.bitsButton)})
        if (c) c->asWidget()->setVisible(false);
}

void TEditsPanel::ShowVar(int32_t index) {
    const UISnmpVar& v = var(index);
    m_request->request.varList.item(index).access &= ~HvAccess::Hidden;
    v.control->asWidget()->setVisible(true);
    v.label->setVisible(true);
    if (v.bitsButton) v.bitsButton->setVisible(true);
    // A disabled row keeps its check box hidden.
    forms::Edit* edit = editOf(v);
    // The check box comes back only for an enabled row: an edit that is not read-only, or a combo
    // that is enabled.
    v.check->setVisible(edit ? !edit->readOnly() : v.control->enabled());
}

bool TEditsPanel::IsHidden(int32_t index) const {
    var(index);
    return (m_request->request.varList.item(index).access & HvAccess::Hidden) != 0;
}

void TEditsPanel::ClearVar(int32_t index) {
    const UISnmpVar& v = var(index);
    if (forms::Edit* edit = editOf(v))
        edit->setText(QString());
    else
        comboOf(v)->setItemIndex(-1);
}

void TEditsPanel::ClearAll() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_vars.size()); ++i) ClearVar(i);
}

bool TEditsPanel::IsReadOnly(int32_t index) const {
    var(index);
    return !writable(m_request->request.varList.item(index).access);
}

bool TEditsPanel::IsKey(int32_t index) const {
    var(index);
    // Key items are the first keyCount items of the variable list.
    return index < m_request->request.varList.keyCount();
}

bool TEditsPanel::IsVarEmpty(int32_t index) const {
    const UISnmpVar& v = var(index);
    if (forms::Edit* edit = editOf(v)) return edit->text().isEmpty();
    return comboOf(v)->itemIndex() < 0;
}

void TEditsPanel::SetSecretVar(int32_t index) {
    forms::Edit* edit = editOf(var(index));
    // Combo rows cannot be masked and are ignored. A repeated call adds the index only once.
    if (!edit) return;
    edit->setPasswordChar(QLatin1Char('*'));
    if (!IsSecret(index)) m_secrets.push_back(index);
}

bool TEditsPanel::IsSecret(int32_t index) const {
    return std::find(m_secrets.begin(), m_secrets.end(), index) != m_secrets.end();
}

bool TEditsPanel::IsMasked(int32_t index) const {
    // True only for a secret edit whose text KeyRules::isMaskedKey accepts.
    return IsSecret(index) && KeyRules::isMaskedKey(editOf(var(index))->text());
}

void TEditsPanel::SetDefaultChecked(bool checked) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_vars.size()); ++i) {
        m_vars[static_cast<size_t>(i)].check->setChecked(checked);
        // Writable rows that are not keys are enabled; read-only and key rows are disabled.
        if (!IsReadOnly(i) && !IsKey(i))
            EnableVar(i);
        else
            DisableVar(i);
    }
    CheckBoxClick();
}

bool TEditsPanel::AnyChecked() const {
    return std::any_of(m_vars.begin(), m_vars.end(), [](const UISnmpVar& v) { return v.check->checked(); });
}

void TEditsPanel::CheckBoxClick() {
    // The handler is optional; it receives whether at least one row is checked.
    if (OnChecksChanged) OnChecksChanged(AnyChecked());
}

void TEditsPanel::ComboChange(int32_t row) {
    forms::ComboBox* combo = comboOf(var(row));
    if (!combo) return;
    for (const ComboRule& rule : comboRules) {
        // A rule applies when its source row's combo shows the rule's item index. Several matching
        // rules apply in list order, so a later rule can undo an earlier one for the same target.
        if (rule.source != row || combo->itemIndex() != rule.index) continue;
        for (int32_t target : rule.targets) rule.enable ? EnableVar(target) : DisableVar(target);
    }
}

// ---- bit strings ------------------------------------------------------------------------------------

TBitsDialog::TBitsDialog(QWidget* owner, const QString& caption, int32_t bitCount, int32_t columns)
    : forms::Form(owner) {
    setCaption(caption);
    setBorderStyle(BorderStyle::Dialog);
    setPosition(Position::OwnerFormCenter);
    // A column count below 1 is taken as 1.
    columns = std::max(1, columns);
    constexpr int kBoxWidth = 40, kBoxHeight = 17, kMargin = 10, kButtonWidth = 75, kButtonHeight = 25;
    for (int32_t bit = 0; bit < bitCount; ++bit) {
        auto* box = new forms::CheckBox(QString::number(bit + 1), this);
        // Bits fill the grid line by line and are labelled from 1. With 8 columns, bit 9 (label
        // 10) sits in the second line, second column.
        box->setBounds(kMargin + (bit % columns) * kBoxWidth, kMargin + (bit / columns) * (kBoxHeight + kGap),
                       kBoxWidth, kBoxHeight);
        Bits.push_back(box);
    }
    // Rounds up: 12 bits in 8 columns take 2 lines.
    const int lines = (bitCount + columns - 1) / columns;
    const int buttonsTop = kMargin + lines * (kBoxHeight + kGap) + kGap;
    OkBtn = new forms::Button(QStringLiteral("OK"), this);
    CancelBtn = new forms::Button(QStringLiteral("Cancel"), this);
    CheckAllBtn = new forms::Button(QStringLiteral("Check All"), this);
    ClearChecksBtn = new forms::Button(QStringLiteral("Clear Checks"), this);
    int left = kMargin;
    for (forms::Button* b : {OkBtn, CancelBtn, CheckAllBtn, ClearChecksBtn}) {
        b->setBounds(left, buttonsTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kGap;
    }
    OkBtn->setModalResult(forms::mrOk);
    CancelBtn->setModalResult(forms::mrCancel);
    CheckAllBtn->OnClick = [this](QObject*) {
        for (forms::CheckBox* b : Bits) b->setChecked(true);
    };
    ClearChecksBtn->OnClick = [this](QObject*) {
        for (forms::CheckBox* b : Bits) b->setChecked(false);
    };
    // Wide enough for the wider of the button row and the grid. Adding kMargin minus kGap turns
    // the trailing gap after the last button into a right margin.
    setClientSize(std::max(left, kMargin + columns * kBoxWidth) + kMargin - kGap,
                  buttonsTop + kButtonHeight + kMargin);
}

void TEditsPanel::SetVarBits(int32_t index, const UISnmpBitLayout* layout) {
    var(index);
    UISnmpVar& v = m_vars[static_cast<size_t>(index)];
    // Only an octet-string item shown in an edit can carry a bit layout.
    if (m_request->request.varList.item(index).syntax != HvSyntax::OctetStr || !editOf(v))
        throw HvException("You can only assign Octet Item to a Edit!");
    v.bits = layout;
    // The button is created only once; later calls just replace the layout. Its enabled state
    // follows the edit's read-only state, and its visibility follows the row's hidden flag.
    if (!v.bitsButton) {
        v.bitsButton = new forms::Button(QStringLiteral("..."), m_rows);
        v.bitsButton->OnClick = [this, index](QObject*) { EditBits(index); };
        v.bitsButton->setEnabled(!editOf(v)->readOnly());
        v.bitsButton->setVisible(!IsHidden(index));
    }
    Layout(2, true);
}

bool TEditsPanel::EditBits(int32_t index) {
    const UISnmpVar& v = var(index);
    forms::Edit* edit = editOf(v);
    if (m_request->request.varList.item(index).syntax != HvSyntax::OctetStr || !edit)
        throw HvException("You can only assign Octet Item to a Edit!");
    // The value's octets as the row shows them; a digit that is no hex digit counts as no bit set.
    const QString text = edit->text();
    std::vector<uint8_t> octets(static_cast<size_t>((text.size() + 1) / 2), 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        const int digit = QString(text[i]).toInt(&ok, 16);
        // Even positions give the high nibble and odd positions the low one. So "A5" gives 0xA5,
        // the odd-length "A" gives 0xA0, and "Z1" gives 0x01.
        if (ok) octets[static_cast<size_t>(i / 2)] |= static_cast<uint8_t>(digit << (i % 2 ? 0 : 4));
    }
    // Without a layout count, every bit of the value is shown; for example, 2 octets give 16
    // boxes.
    const int32_t count = v.bits && v.bits->bitCount > 0 ? v.bits->bitCount
                                                         : static_cast<int32_t>(octets.size() * 8);
    // Bits past the value's end read 0; bits of the value past the layout's count are kept as they are.
    octets.resize(std::max(octets.size(), static_cast<size_t>((count + 7) / 8)), 0);
    TBitsDialog dialog(this, v.label->caption(), count, v.bits ? v.bits->columns : 8);
    for (int32_t bit = 0; bit < count; ++bit)
        dialog.Bits[static_cast<size_t>(bit)]->setChecked((octets[static_cast<size_t>(bit / 8)] >> (7 - bit % 8)) & 1);
    dialog.OkBtn->setEnabled(!edit->readOnly());
    // Cancel, or a read-only row, leaves the text untouched and returns false. OK is already
    // disabled for read-only rows.
    if (dialog.showModal() != forms::mrOk || edit->readOnly()) return false;
    for (int32_t bit = 0; bit < count; ++bit) {
        const auto mask = static_cast<uint8_t>(1u << (7 - bit % 8));
        uint8_t& octet = octets[static_cast<size_t>(bit / 8)];
        octet = dialog.Bits[static_cast<size_t>(bit)]->checked() ? (octet | mask) : (octet & ~mask);
    }
    QString hex;
    // Written back as two upper-case hex digits per octet, so the text always has even length. For
    // example, "A5" with a 12-bit layout and nothing changed comes back as "A500".
    for (uint8_t o : octets) hex += QStringLiteral("%1").arg(o, 2, 16, QLatin1Char('0')).toUpper();
    edit->setText(hex);
    return true;
}
