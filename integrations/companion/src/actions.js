// Every Companion action of the module and the request it becomes: POST /api/actions/<path> with an optional
// JSON body. request(options, state) returns { path, body? } or { error } when the press cannot become a
// request (a bad time, the stage after the last); the reason goes to Companion's log, never to a crash.
//
// countdown-to, flash and blackout came with a later Tickora: an older one answers 404, which is logged like
// any refusal.

export const MAX_ADJUST_SECONDS = 6 * 3600
export const STAGES = 9

const simple = (id, name, path, description) => ({ id, name, description, options: [], request: () => ({ path }) })

// "9:05" -> "09:05:00"; nothing for anything that is not a time of day.
export function normaliseTimeOfDay(value) {
	const m = /^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$/.exec(String(value ?? ''))
	if (!m) return null
	const [h, min, s] = [Number(m[1]), Number(m[2]), Number(m[3] ?? 0)]
	if (h > 23 || min > 59 || s > 59) return null
	return [h, min, s].map((n) => String(n).padStart(2, '0')).join(':')
}

function stageRequest(o, state) {
	if (o.mode === 'number') {
		const n = Number(o.stage)
		if (!Number.isInteger(n) || n < 1 || n > STAGES) return { error: `no stage ${o.stage}` }
		return { path: `stage/${n}` }
	}
	const current = Number(state?.stage)
	if (!Number.isInteger(current)) return { error: 'the current stage is not known yet (not connected)' }
	const n = current + (o.mode === 'previous' ? -1 : 1)
	if (n < 1 || n > STAGES) return { error: `no stage ${o.mode === 'previous' ? 'before' : 'after'} stage ${current}` }
	return { path: `stage/${n}` }
}

function adjustRequest(o) {
	const seconds = Number(o.seconds)
	if (!Number.isInteger(seconds) || seconds === 0 || Math.abs(seconds) > MAX_ADJUST_SECONDS)
		return {
			error: `cannot adjust by ${o.seconds} seconds: a whole number, not 0, at most ${MAX_ADJUST_SECONDS} either way`,
		}
	return { path: 'adjust', body: { seconds } }
}

function messageRequest(o) {
	const text = String(o.text ?? '').trim()
	if (!text) return { error: 'empty message' }
	return { path: 'message', body: { text } }
}

function countdownToRequest(o) {
	const time = normaliseTimeOfDay(o.time)
	if (!time) return { error: `not a time of day (HH:MM or HH:MM:SS): "${o.time}"` }
	return { path: 'countdown-to', body: { at: time } }
}

function blackoutRequest(o, state) {
	const on = o.mode === 'toggle' ? !(state?.blackout === true) : o.mode === 'on'
	return { path: 'blackout', body: { on } }
}

export const ACTIONS = [
	simple('start', 'Start (or clear after a stop)', 'start'),
	simple('pause', 'Pause / continue', 'pause'),
	simple('stop', 'Stop', 'stop'),
	simple('reset', 'Reset', 'reset'),
	{
		id: 'stage',
		name: 'Stage',
		description: 'Go to a stage, or to the one before or after the current stage (not while the timer runs)',
		options: [
			{
				type: 'dropdown',
				id: 'mode',
				label: 'Which',
				default: 'number',
				choices: [
					{ id: 'number', label: 'Stage number' },
					{ id: 'previous', label: 'Previous stage' },
					{ id: 'next', label: 'Next stage' },
				],
			},
			{
				type: 'number',
				id: 'stage',
				label: 'Stage',
				default: 1,
				min: 1,
				max: STAGES,
				isVisible: (options) => options.mode === 'number',
			},
		],
		request: stageRequest,
	},
	{
		id: 'adjust',
		name: 'Adjust the time',
		description: 'Add seconds to the running time, or take them away with a negative number',
		options: [
			{
				type: 'number',
				id: 'seconds',
				label: 'Seconds (negative to take away)',
				default: 60,
				min: -MAX_ADJUST_SECONDS,
				max: MAX_ADJUST_SECONDS,
			},
		],
		request: adjustRequest,
	},
	simple('mute', 'Mute / unmute', 'mute'),
	simple('announce', 'Announce the time', 'announce'),
	{
		id: 'message',
		name: 'Marquee message',
		description: 'Show a one-off message in the marquee line',
		options: [{ type: 'textinput', id: 'text', label: 'Message', default: '', useVariables: true }],
		variableOptions: ['text'],
		request: messageRequest,
	},
	{
		id: 'marquee',
		name: 'Marquee: next or previous message',
		options: [
			{
				type: 'dropdown',
				id: 'direction',
				label: 'Message',
				default: 'next',
				choices: [
					{ id: 'next', label: 'Next' },
					{ id: 'previous', label: 'Previous' },
				],
			},
		],
		request: (o) => ({ path: o.direction === 'previous' ? 'marquee/previous' : 'marquee/next' }),
	},
	{
		id: 'countdown_to',
		name: 'Count down to a time of day',
		options: [
			{ type: 'textinput', id: 'time', label: 'Time (HH:MM or HH:MM:SS)', default: '12:00', useVariables: true },
		],
		variableOptions: ['time'],
		request: countdownToRequest,
	},
	simple('flash', 'Flash the face', 'flash'),
	{
		id: 'blackout',
		name: 'Blackout',
		options: [
			{
				type: 'dropdown',
				id: 'mode',
				label: 'Blackout',
				default: 'toggle',
				choices: [
					{ id: 'toggle', label: 'Toggle' },
					{ id: 'on', label: 'On' },
					{ id: 'off', label: 'Off' },
				],
			},
		],
		request: blackoutRequest,
	},
]

const BY_ID = new Map(ACTIONS.map((a) => [a.id, a]))

export function actionRequest(id, options = {}, state = null) {
	const action = BY_ID.get(id)
	if (!action) return { error: `unknown action ${id}` }
	return action.request(options, state)
}

// One press, start to end: the request, and the line for Companion's log when it did not happen.
// Resolves to { ok, message? }; never rejects.
export async function runAction(client, id, options = {}) {
	const req = actionRequest(id, options, client.state)
	if (req.error) return { ok: false, message: `${id}: ${req.error}` }
	const result = await client.perform(req.path, req.body)
	if (result.ok) return { ok: true }
	const why = result.status ? `${result.status} ${result.error ?? ''}`.trim() : result.error
	return { ok: false, message: `${id}: Tickora did not do it (${why})` }
}

// What Companion's setActionDefinitions takes; `perform(id, options)` runs a press.
export function actionDefinitions(perform) {
	const defs = {}
	for (const a of ACTIONS) {
		defs[a.id] = {
			name: a.name,
			description: a.description,
			options: a.options,
			callback: (event) => perform(a.id, event.options, a.variableOptions ?? []),
		}
	}
	return defs
}
