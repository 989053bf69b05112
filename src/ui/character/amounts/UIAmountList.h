/*
 * Holds the drawing shared by the lists that show amounts by definition, such as armour by element
 * or sums by currency. ShowAny stores the amounts, and a derived UpdateData passes its cached
 * pairs and summary label to ShowLines. That walks the data and calls back into the derived class:
 * Line writes the text, IsZero decides what the summary leaves out, and ShowsRoot decides whether
 * a pair's root is on. UIRequirableAmountsOf adds the settings and formats for lists that can also
 * compare an amount with what the character has.
 */
#pragma once

#include "gamedata/Amounts.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/amounts/UITextPairs.h"
#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {

/// Shows amounts by definition as lines: each in the label that the layout gives its definition, if any, and those
/// that are not zero together in one summary.
template <class Pair, class Amounts>
class UIAmountListOf : public UISelectionEntry<Amounts> {
public:
    using Definition = std::remove_pointer_t<typename Amounts::key_type>;
    using Amount = typename Amounts::mapped_type;
    using PairMap = OrderedMap<Definition*, Pair>;

    /// Shows the view with these amounts, or hides it when there are none.
    void ShowAny(Amounts amounts) {
        // Empty amounts only hide the view; Data keeps what it held before.
        this->SetVisible(!amounts.empty());
        if (!amounts.empty())
            this->SetData(std::move(amounts));
    }

protected:
    /// `current` is what the playing character has, for a view that shows requirements.
    virtual std::string Line(Definition& definition, Amount amount, Amount current) const = 0;
    // The default is empty, so Line receives a current amount of zero unless a derived list
    // overrides this.
    virtual Amounts CurrentAmounts() const { return {}; }
    virtual bool IsZero(Amount amount) const { return amount == Amount{}; }
    /// Nothing leaves a pair's root as it is.
    virtual std::optional<bool> ShowsRoot(Amount amount) const = 0;

    /// Made once. Of two pairs for one definition the later counts.
    const PairMap& CachePairs(const std::vector<Pair>& pairs) {
        // The vector is read on the first call only, and the map holds copies of its pairs, so
        // later changes to the vector have no effect.
        if (_pairs)
            return *_pairs;
        _pairs.emplace();
        for (const Pair& pair : pairs) {
            // Reset and ShowLines use both without a check, so a pair lacking either must stay out
            // of the map.
            if (pair.Definition() && pair.uiText) {
                // An earlier pair for the same definition is reset here too, but it then drops out
                // of the map and keeps this zero text.
                Reset(pair);
                _pairs->insert_or_assign(pair.Definition(), pair);
            }
        }
        return *_pairs;
    }

    void ShowLines(const PairMap& pairs, TextWrapper* summary) {
        // A definition that is missing from the new data would otherwise keep its old text. If the
        // list showed A and now holds only B, A's label returns to its zero line.
        for (const auto& [definition, pair] : pairs)
            Reset(pair);
        if (this->Data().empty())
            return ShowText(summary, false, {});

        const Amounts current = CurrentAmounts();
        std::string text;
        for (const auto& [definition, amount] : this->Data()) {
            if (!definition)
                continue;
            // Built for a zero amount as well, because the pair's own label shows it even though
            // the summary does not.
            const std::string line = Line(*definition, amount, ValueOr(current, definition));
            if (!IsZero(amount))
                AmountTexts::AppendLine(text, line);
            if (const Pair* pair = Find(pairs, definition)) {
                pair->uiText->SetText(line);
                if (const auto isShown = ShowsRoot(amount))
                    SetActive(pair->root, *isShown);
            }
        }
        SetText(summary, text);
        // The text is still empty when every amount was zero or had no definition, and the summary
        // is then switched off.
        ShowText(summary, !text.empty(), text);
    }

private:
    void Reset(const Pair& pair) const {
        // Line must therefore cope with zero for both the amount and the current one.
        pair.uiText->SetText(Line(*pair.Definition(), {}, {}));
        if (pair.imageIcon)
            pair.imageIcon->SetSprite(pair.Definition()->Icon());
        // True and nothing both fail this test, so a reset can turn a root off but never on.
        // Turning it on is left to ShowLines.
        if (ShowsRoot({}) == false)
            SetActive(pair.root, false);
    }

    // Empty until the first CachePairs. A map without entries still counts as built, so a layout
    // with no usable pairs is not searched again.
    std::optional<PairMap> _pairs;
};

/// An amount list of something that a character can have too little of.
template <class Pair, class Amounts>
class UIRequirableAmountsOf : public UIAmountListOf<Pair, Amounts> {
public:
    UILocaleKeySetting formatKeyAmount;
    UILocaleKeySetting formatKeyAmountNotEnough;
    UILocaleKeySetting formatKeySimpleAmount;
    Ref<TextWrapper> uiTextAllAmounts;
    std::vector<Pair> textAmounts;
    // Affects plain amounts only; CountLine ignores it for requirements.
    bool isBonus = false;
    bool inactiveIfAmountZero = false;
    bool useSimpleFormatIfAmountEnough = true;

    static void Describe(TypeBuilder<UIRequirableAmountsOf>& type) {
        // The builder's type depends on the template parameters, so without the word "template"
        // the "<" would be read as less-than.
        type.template Base<BaseUISelectionEntry>();
        type.Field("formatKeyAmount", &UIRequirableAmountsOf::formatKeyAmount);
        type.Field("formatKeyAmountNotEnough", &UIRequirableAmountsOf::formatKeyAmountNotEnough);
        type.Field("formatKeySimpleAmount", &UIRequirableAmountsOf::formatKeySimpleAmount);
        type.Field("uiTextAllAmounts", &UIRequirableAmountsOf::uiTextAllAmounts);
        type.Field("textAmounts", &UIRequirableAmountsOf::textAmounts);
        type.Field("isBonus", &UIRequirableAmountsOf::isBonus);
        type.Field("inactiveIfAmountZero", &UIRequirableAmountsOf::inactiveIfAmountZero);
        type.Field("useSimpleFormatIfAmountEnough", &UIRequirableAmountsOf::useSimpleFormatIfAmountEnough);
    }

    const auto& CacheTextAmounts() { return this->CachePairs(textAmounts); }

protected:
    using Amount = typename Amounts::mapped_type;

    // The three formats have no default of their own, so each derived list has to name them.
    UIRequirableAmountsOf(UIFormatKeys amount, UIFormatKeys notEnough, UIFormatKeys simple)
        : formatKeyAmount(amount), formatKeyAmountNotEnough(notEnough), formatKeySimpleAmount(simple) {}

    void UpdateData() override { this->ShowLines(CacheTextAmounts(), uiTextAllAmounts); }
    std::optional<bool> ShowsRoot(Amount amount) const override { return !inactiveIfAmountZero || amount != 0; }

    std::string CountLine(const std::string& title, Amount amount, Amount current, bool isRequirement) const {
        if (!isRequirement)
            return formatKeySimpleAmount.Format(title, AmountTexts::Whole(amount, isBonus));
        // The amount listed is the one required. With 4 of 10 the not-enough format gets "4" and
        // "10"; with 12 of 10 the simple format gets just "10", or the enough format "12" and "10"
        // if useSimpleFormatIfAmountEnough is off.
        return AmountTexts::RequirementFormats{formatKeySimpleAmount, formatKeyAmount, formatKeyAmountNotEnough,
                                               useSimpleFormatIfAmountEnough}
            .Line(title, current, amount);
    }
};

} // namespace Orvane
