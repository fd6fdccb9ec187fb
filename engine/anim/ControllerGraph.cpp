/*
 * Turns a controller description, where everything is referred to by name, into a graph where
 * parameters, clips and states are referred to by index. The build runs in one pass over a graph
 * that is still being filled: parameters and clips go in first, then states, transitions and leans
 * look their names up against them. The first broken rule throws, which abandons the pass, and
 * build() hands the caller a message and no graph. A finished graph is returned as const, so
 * controllers can share it.
 */
#include "engine/anim/ControllerGraph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Raised while checking a description; build() turns it into the problem text.
struct GraphProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets callers treat the lines after a failed check as unreachable; stateIndex
// relies on that to end without a return value.
[[noreturn]] void refuse(const std::string& problem) {
    throw GraphProblem(problem);
}

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// Read in both directions: readParameters turns a name into a kind, and parameterKindName turns a
// kind back into a name for messages.
constexpr std::array<std::pair<std::string_view, ParameterKind>, 4> kKindNames{{
    {"float", ParameterKind::Float},
    {"int", ParameterKind::Integer},
    {"bool", ParameterKind::Bool},
    {"trigger", ParameterKind::Trigger},
}};

constexpr std::array<std::pair<std::string_view, ConditionTest>, 8> kTestNames{{
    {"equals", ConditionTest::Equals},
    {"notEquals", ConditionTest::NotEquals},
    {"above", ConditionTest::Above},
    {"below", ConditionTest::Below},
    {"true", ConditionTest::IsTrue},
    {"false", ConditionTest::IsFalse},
    {"trigger", ConditionTest::Trigger},
    {"clipEnded", ConditionTest::ClipEnded},
}};

// Equality is kept to int parameters, while the ordering tests take float or int. ClipEnded reads
// no parameter, so it accepts any kind.
bool testAccepts(ConditionTest test, ParameterKind kind) {
    switch (test) {
        case ConditionTest::Equals:
        case ConditionTest::NotEquals:
            return kind == ParameterKind::Integer;
        case ConditionTest::Above:
        case ConditionTest::Below:
            return kind == ParameterKind::Float || kind == ParameterKind::Integer;
        case ConditionTest::IsTrue:
        case ConditionTest::IsFalse:
            return kind == ParameterKind::Bool;
        case ConditionTest::Trigger:
            return kind == ParameterKind::Trigger;
        case ConditionTest::ClipEnded:
            return true;
    }
    return false;
}

// Holds references to both the description and the graph, so it must not outlive either. The graph
// is incomplete until run() returns, and after a throw it holds only what was read so far.
class GraphBuilder {
public:
    GraphBuilder(const ControllerDescription& d, ControllerGraph& g) : d_(d), g_(g) {}

    void run() {
        // Parameters and clips have to come before states, because the name lookups search what is
        // already in the graph. Swapping the order would make valid names look unlisted.
        readParameters();
        readClips();
        if (d_.states.empty()) refuse("it has no states");
        for (const StateDescription& s : d_.states) g_.states.push_back(readState(s));
        // An empty start name means the first state, which exists because an empty state list was
        // refused above.
        g_.start = d_.start.empty() ? 0 : stateIndex(d_.start, "the start state");
        for (const TransitionDescription& t : d_.transitions) {
            g_.transitions.push_back(readTransition(t));
        }
        for (const LeanDescription& l : d_.leans) g_.leans.push_back(readLean(l));
    }

private:
    void readParameters() {
        for (const ParameterDescription& p : d_.parameters) {
            if (p.name.empty()) refuse("a parameter has no name");
            // The graph holds only the parameters read before this one, so a hit here means an
            // earlier entry has the same name.
            if (g_.parameterIndex(p.name) >= 0) refuse("parameter " + quoted(p.name) + " twice");
            auto kind = std::find_if(kKindNames.begin(), kKindNames.end(),
                                     [&p](const auto& entry) { return entry.first == p.kind; });
            if (kind == kKindNames.end()) {
                refuse("parameter " + quoted(p.name) + " has kind " + quoted(p.kind) +
                       "; use float, int, bool or trigger");
            }
            g_.parameters.push_back({p.name, kind->second, p.initial});
        }
    }

    void readClips() {
        for (const std::string& clip : d_.clips) {
            if (std::find(g_.clips.begin(), g_.clips.end(), clip) != g_.clips.end()) {
                refuse("clip " + quoted(clip) + " is listed twice");
            }
            g_.clips.push_back(clip);
        }
    }

    int parameter(const std::string& name, const std::string& where) const {
        const int index = g_.parameterIndex(name);
        if (index < 0) refuse(where + " names parameter " + quoted(name) + ", which is not listed");
        return index;
    }

    int clip(const std::string& name, const std::string& where) const {
        auto it = std::find(g_.clips.begin(), g_.clips.end(), name);
        if (it == g_.clips.end()) {
            refuse(where + " plays clip " + quoted(name) + ", which is not in \"clips\"");
        }
        return static_cast<int>(it - g_.clips.begin());
    }

    // Searches the description instead of the graph, so a state can be found before it has been
    // read. The index still fits the graph because run() pushes one state per description, in the
    // same order.
    int stateIndex(const std::string& name, const std::string& where) const {
        for (size_t i = 0; i < d_.states.size(); ++i) {
            if (d_.states[i].name == name) return static_cast<int>(i);
        }
        refuse(where + " names state " + quoted(name) + ", which is not listed");
    }

    StateInfo readState(const StateDescription& s) const {
        const std::string where = "state " + quoted(s.name);
        if (s.name.empty()) refuse("a state has no name");
        // stateIndex returns the first state with this name, while the pointer difference gives
        // this state's own position. With "Run" at positions 1 and 3, reading position 3 finds 1
        // and is refused. This needs `s` to be the element inside d_.states; a copy would break
        // the subtraction.
        if (stateIndex(s.name, where) != static_cast<int>(&s - d_.states.data())) {
            refuse(where + " is listed twice");
        }
        StateInfo state;
        state.name = s.name;
        state.loop = s.loop;
        const bool blends = !s.blend.points.empty();
        // The two sides are equal when both a clip and a blend are given or when neither is, so
        // exactly one of them gets through.
        if (blends == !s.clip.empty()) refuse(where + " needs either a \"clip\" or a \"blend\"");
        if (blends) {
            state.blendParameter = parameter(s.blend.parameter, where + "'s blend");
            if (g_.parameters[static_cast<size_t>(state.blendParameter)].kind !=
                ParameterKind::Float) {
                refuse(where + " blends over " + quoted(s.blend.parameter) +
                       ", which is not a float");
            }
            for (const BlendPointDescription& p : s.blend.points) {
                // Points at 0.5 and 4 pass, while 4 followed by 4 is refused. Strict rising leaves
                // a nonzero gap between neighbouring points, so a position between them can be
                // divided by that gap.
                if (!state.points.empty() && p.at <= state.points.back().at) {
                    refuse(where + "'s blend points must rise strictly in \"at\"");
                }
                state.points.push_back({p.at, clip(p.clip, where)});
            }
        } else {
            // A single clip is stored as a one-point blend with blendParameter left at -1, so
            // every state has at least one point.
            state.points.push_back({0.0f, clip(s.clip, where)});
        }
        // These limits are checked even when the state names no rateParameter. A rate of zero is
        // allowed, and so is minRate equal to maxRate.
        if (s.rate < 0.0f || s.minRate < 0.0f || s.maxRate < s.minRate) {
            refuse(where + " has a negative rate or minRate above maxRate");
        }
        state.rate = s.rate;
        state.minRate = s.minRate;
        state.maxRate = s.maxRate;
        if (!s.rateParameter.empty()) {
            state.rateParameter = parameter(s.rateParameter, where + "'s rate");
            // The parameter is divided by this reference, so zero is refused along with negative
            // values.
            if (s.rateReference <= 0.0f) refuse(where + " needs a positive rateReference");
            state.rateReference = s.rateReference;
        }
        return state;
    }

    ConditionCheck readCondition(const ConditionDescription& c, const std::string& where) const {
        auto test = std::find_if(kTestNames.begin(), kTestNames.end(),
                                 [&c](const auto& entry) { return entry.first == c.test; });
        if (test == kTestNames.end()) {
            refuse(where + " has an unknown test " + quoted(c.test) +
                   " (equals, notEquals, above, below, true, false, trigger, clipEnded)");
        }
        ConditionCheck condition{test->second, -1, c.value};
        // Returns before the lookup, so the parameter index stays -1 and a parameter named beside
        // clipEnded is ignored without a message.
        if (condition.test == ConditionTest::ClipEnded) return condition;
        condition.parameter = parameter(c.parameter, where);
        const ParameterInfo& p = g_.parameters[static_cast<size_t>(condition.parameter)];
        if (!testAccepts(condition.test, p.kind)) {
            refuse(where + " tests " + quoted(c.test) + " on " + quoted(p.name) + ", a " +
                   std::string(parameterKindName(p.kind)) + " parameter");
        }
        // An int parameter may only be compared with a whole number: 2 passes and 2.5 is refused,
        // for above and below as well as for equality.
        if (p.kind == ParameterKind::Integer && std::round(c.value) != c.value) {
            refuse(where + " compares int parameter " + quoted(p.name) + " with " +
                   std::to_string(c.value));
        }
        return condition;
    }

    TransitionRule readTransition(const TransitionDescription& t) const {
        const std::string where = "the transition to " + quoted(t.to);
        TransitionRule transition;
        transition.to = stateIndex(t.to, where);
        if (t.from.empty()) refuse(where + " has no \"from\" states");
        for (const std::string& from : t.from) {
            if (from == "*") {
                // "*" may stand beside named states; the names are still checked, but fromAny then
                // decides alone in leaves().
                transition.fromAny = true;
            } else {
                transition.from.push_back(stateIndex(from, where));
            }
        }
        // Without this check an empty list would count as all conditions holding, and the
        // transition would be taken whenever its source state was active.
        if (t.when.empty()) refuse(where + " has no conditions");
        for (const ConditionDescription& c : t.when) {
            transition.when.push_back(readCondition(c, where));
        }
        if (t.fade < 0.0f) refuse(where + " has a negative fade");
        transition.fade = t.fade;
        return transition;
    }

    LeanRule readLean(const LeanDescription& l) const {
        const std::string where = "the lean of " + quoted(l.node);
        if (l.node.empty()) refuse("a lean names no node");
        LeanRule lean{l.node, parameter(l.parameter, where), l.degreesPerUnit, l.limitDegrees};
        if (g_.parameters[static_cast<size_t>(lean.parameter)].kind != ParameterKind::Float) {
            refuse(where + " follows " + quoted(l.parameter) + ", which is not a float");
        }
        if (l.limitDegrees < 0.0f) refuse(where + " has a negative limit");
        return lean;
    }

    const ControllerDescription& d_;
    ControllerGraph& g_;
};

}  // namespace

std::string_view parameterKindName(ParameterKind kind) {
    for (const auto& [name, k] : kKindNames) {
        if (k == kind) return name;
    }
    // Reached only by a value that is not in the table.
    return "?";
}

bool TransitionRule::leaves(int state) const {
    // With "*" and target 2, state 0 is left but state 2 is not, which stops a state from
    // re-entering itself for as long as the conditions hold. A state that should restart itself
    // has to be listed by name in `from`.
    if (fromAny) return state != to;
    return std::find(from.begin(), from.end(), state) != from.end();
}

int ControllerGraph::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const ControllerGraph> ControllerGraph::build(
    const ControllerDescription& description, std::string source, std::string& problem) {
    // Filled through a non-const pointer and converted to const on return.
    auto graph = std::make_shared<ControllerGraph>();
    graph->source = std::move(source);
    try {
        GraphBuilder(description, *graph).run();
    } catch (const GraphProblem& e) {
        // Uses graph->source because the `source` argument has been moved from. `problem` is
        // written only on failure, so a caller that reuses the string must clear it first.
        // Exceptions other than GraphProblem pass through.
        problem = graph->source + ": " + e.what();
        return nullptr;
    }
    return graph;
}

}  // namespace engine
