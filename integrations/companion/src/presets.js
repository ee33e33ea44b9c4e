// A ready page for a 15-key deck (5 columns, 3 rows), one preset per key in reading order:
//
//   time    start    pause    stop     reset
//   -1 min  +1 min   -10 s    +10 s    mute
//   stage-  stage    stage+   flash    blackout
//
// The time key shows the time as the face does and turns yellow in the final seconds and red in overtime.
import { COLOURS, FEEDBACKS } from './feedbacks.js'

export const CATEGORY = '15-key page'
export const COLUMNS = 5

const key = (
	id,
	name,
	text,
	{ action, options = {}, size = '18', bgcolor = COLOURS.black, color = COLOURS.white, feedbacks = [] } = {},
) => ({
	id,
	name,
	text,
	size,
	bgcolor,
	color,
	action,
	options,
	feedbacks,
})

// `v(name)` writes a variable of this connection as Companion's button text wants it.
export function pageKeys(v) {
	return [
		key('time', 'Time (red in overtime)', v('time'), {
			size: 'auto',
			feedbacks: [
				{ feedbackId: 'final_seconds', style: { bgcolor: COLOURS.yellow, color: COLOURS.black } },
				{ feedbackId: 'overtime', style: { bgcolor: COLOURS.red, color: COLOURS.white } },
			],
		}),
		key('start', 'Start', 'START', { action: 'start', feedbacks: [{ feedbackId: 'running' }] }),
		key('pause', 'Pause / continue', 'PAUSE', { action: 'pause', feedbacks: [{ feedbackId: 'paused' }] }),
		key('stop', 'Stop', 'STOP', { action: 'stop' }),
		key('reset', 'Reset', 'RESET', { action: 'reset', size: '14' }),
		key('minus_minute', 'Take away 1 minute', '-1\\nmin', { action: 'adjust', options: { seconds: -60 } }),
		key('plus_minute', 'Add 1 minute', '+1\\nmin', { action: 'adjust', options: { seconds: 60 } }),
		key('minus_10s', 'Take away 10 seconds', '-10\\ns', { action: 'adjust', options: { seconds: -10 } }),
		key('plus_10s', 'Add 10 seconds', '+10\\ns', { action: 'adjust', options: { seconds: 10 } }),
		key('mute', 'Mute / unmute', 'MUTE', { action: 'mute', size: '14', feedbacks: [{ feedbackId: 'muted' }] }),
		key('stage_previous', 'Previous stage', 'STAGE\\n-', {
			action: 'stage',
			options: { mode: 'previous', stage: 1 },
			size: '14',
		}),
		key('stage_show', 'Current stage', `STAGE ${v('stage')}\\n${v('stage_name')}`, { size: '14' }),
		key('stage_next', 'Next stage', 'STAGE\\n+', { action: 'stage', options: { mode: 'next', stage: 1 }, size: '14' }),
		key('flash', 'Flash the face', 'FLASH', { action: 'flash', size: '14' }),
		key('blackout', 'Blackout on/off', 'BLACK\\nOUT', {
			action: 'blackout',
			options: { mode: 'toggle' },
			size: '14',
			feedbacks: [{ feedbackId: 'blackout' }],
		}),
	]
}

// What Companion's setPresetDefinitions takes, for the connection labelled `label`; a feedback without a
// style of its own here takes the feedback's default look.
export function presetDefinitions(label) {
	const defaultStyles = Object.fromEntries(FEEDBACKS.map((f) => [f.id, f.style]))
	const presets = {}
	for (const k of pageKeys((name) => `$(${label}:${name})`)) {
		presets[k.id] = {
			type: 'button',
			category: CATEGORY,
			name: k.name,
			style: { text: k.text, size: k.size, color: k.color, bgcolor: k.bgcolor },
			steps: [{ down: k.action ? [{ actionId: k.action, options: k.options }] : [], up: [] }],
			feedbacks: k.feedbacks.map((f) => ({
				feedbackId: f.feedbackId,
				options: f.options ?? {},
				style: f.style ?? defaultStyles[f.feedbackId],
			})),
		}
	}
	return presets
}
