// Tickora's state, as GET /api/state and the live socket send it, turned into Companion variables and into
// the yes/no questions the feedbacks ask. No state (not connected yet, or Tickora closed) gives blank
// variables and answers no to every question, so no key keeps a stale colour.

export const PHASE_NAMES = {
	0: 'standard',
	1: 'alarm 1',
	2: 'alarm 2',
	3: 'alarm 3',
	4: 'alarm 4',
	6: 'final seconds',
	7: 'overtime',
}

const OFFLINE_TIME = '--:--'

const text = (v) => (v === undefined || v === null ? '' : String(v))

// One row per variable: its id, what Companion lists it as, and its value in a state.
export const VARIABLES = [
	// The digits without the blinking separator: a key that blinked with the face would be hard to read.
	{ variableId: 'time', name: 'Time as the face shows it', value: (s) => text(s.timeText ?? s.time) },
	{
		variableId: 'remaining',
		name: 'Seconds left of the standard time (negative in overtime, blank for the clock)',
		value: (s) => (typeof s.remaining === 'number' ? s.remaining : ''),
	},
	{
		variableId: 'phase',
		name: 'Phase code (0 standard, 1-4 alarms, 6 final seconds, 7 overtime)',
		value: (s) => text(s.phase),
	},
	{ variableId: 'phase_name', name: 'Phase in words', value: (s) => PHASE_NAMES[s.phase] ?? '' },
	{ variableId: 'state', name: 'running, paused or stopped', value: (s) => text(s.state) },
	{ variableId: 'stage', name: 'Stage number (1-9)', value: (s) => (typeof s.stage === 'number' ? s.stage : '') },
	{ variableId: 'stage_name', name: 'Stage name', value: (s) => text(s.stageName) },
	{ variableId: 'note', name: 'Note line of the face', value: (s) => text(s.note) },
	// Only Tickoras that follow a schedule fill this one: seconds behind it, negative ahead of it.
	{
		variableId: 'offset',
		name: 'Seconds behind the schedule (negative: ahead)',
		value: (s) => (typeof s.offsetSeconds === 'number' ? String(s.offsetSeconds) : ''),
	},
]

export const VARIABLE_DEFINITIONS = VARIABLES.map(({ variableId, name }) => ({ variableId, name }))

export function variableValues(state) {
	const values = {}
	for (const v of VARIABLES) values[v.variableId] = state ? v.value(state) : ''
	if (!state) values.time = OFFLINE_TIME
	return values
}

const alarmNumber = (s) => {
	const n = Number(s.phase)
	return n >= 1 && n <= 4 ? n : 0
}

// The feedbacks' questions: (state, options) -> boolean, never asked without a state.
export const STATE_TESTS = {
	running: (s) => s.state === 'running',
	paused: (s) => s.state === 'paused',
	stopped: (s) => s.state === 'stopped',
	// alarm 0 means "any alarm"
	alarm: (s, o) => (Number(o.alarm) ? alarmNumber(s) === Number(o.alarm) : alarmNumber(s) > 0),
	final_seconds: (s) => String(s.phase) === '6',
	overtime: (s) => String(s.phase) === '7',
	muted: (s) => s.muted === true,
	blackout: (s) => s.blackout === true,
}

export function stateTest(id, state, options = {}) {
	const test = STATE_TESTS[id]
	return Boolean(state && test && test(state, options))
}
